// In the whole-program tests, what the automation could not do fails the running test, and
// each test's programs run in a folder named after it.
#include "tools/automation/automation_failure.h"
#include "tools/automation/test_folder.h"

#include <gtest/gtest.h>

namespace {

const bool kInstalled = [] {
    SetAutomationFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
    SetRunNameSource([] {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("outside_test");
    });
    return true;
}();

}  // namespace
