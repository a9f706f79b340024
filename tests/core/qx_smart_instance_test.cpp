// The program's own instance, over the program's own drive set: no test drives are set up here,
// so it finds what the machine offers (natively nothing; under Wine its disks answer no
// S.M.A.R.T. command).
#include "core/qx_smart.h"
#include "core/ssd_smart.h"

#include <gtest/gtest.h>

namespace {

TEST(CQXSmartInstance, IsOneObjectOverTheProgramsDriveSet)
{
    CQXSmart& smart = CQXSmart::Instance(false);
    EXPECT_EQ(&smart, &CQXSmart::Instance(false));
    EXPECT_EQ(smart.Statuses().size(), CSSDSmart::Instance(false).Statuses().size());
}

}  // namespace
