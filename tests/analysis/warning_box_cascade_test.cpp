// Where a warning box opens while another is open.
#include "analysis/warning_box_cascade.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by gtest's printer through the corner's own namespace.
inline std::ostream& operator<<(std::ostream& out, const BoxCorner& corner)
{
    return out << "(" << corner.left << ", " << corner.top << ")";
}

namespace {

struct CascadeCase {
    const char* name;
    BoxRect last;
    BoxCorner expected;
};

class WarningBoxCascade : public testing::TestWithParam<CascadeCase> {};

// Boxes of 300 x 120 on a work area of 1280 x 984 below a 40-pixel bar, with a 19-pixel caption.
TEST_P(WarningBoxCascade, StepsFromTheLastBoxOrStartsAgainAtTheCorner)
{
    const BoxRect box{490, 432, 790, 552};
    const BoxRect workArea{0, 40, 1280, 1024};
    EXPECT_EQ(CascadedBoxCorner(GetParam().last, box, 19, workArea), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WarningBoxCascade,
    testing::Values(CascadeCase{"centred", {490, 432, 790, 552}, {509, 451}},
                    CascadeCase{"moved_by_the_user", {10, 50, 310, 170}, {29, 69}},
                    CascadeCase{"last_step_that_fits", {961, 885, 1261, 1005}, {980, 904}},
                    CascadeCase{"beyond_the_right_edge", {962, 500, 1262, 620}, {0, 40}},
                    CascadeCase{"beyond_the_bottom", {500, 886, 800, 1006}, {0, 40}}),
    [](const testing::TestParamInfo<CascadeCase>& info) { return info.param.name; });

}  // namespace
