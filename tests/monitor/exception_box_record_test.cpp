// The boundary that shows a step's standard exception in a box ("Init Failed", "Update Failed").
#include "core/message_box_record.h"
#include "monitor/exception_box.h"
#include "util/program_locale.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ExceptionBox, AStandardExceptionBecomesABoxWithItsText)
{
    SetProgramLocale();
    // The record is shared by the tests of this process and taking it empties it, so calls left by
    // an earlier test do not count here.
    TakeMessageBoxCalls();
    // Any distinct address will do as the owner, because the test compares the pointer and no real
    // box opens.
    int owner = 0;
    EXPECT_FALSE(RunShowingException(&owner, L"Init Failed", [] { throw std::runtime_error("Clock Broken!"); }));
    const std::vector<MessageBoxCall> calls = TakeMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, &owner);
    EXPECT_EQ(calls[0].text, L"Clock Broken!");
    EXPECT_EQ(calls[0].caption, L"Init Failed");
}

TEST(ExceptionBox, AStepThatWorksShowsNothing)
{
    TakeMessageBoxCalls();
    bool ran = false;
    EXPECT_TRUE(RunShowingException(nullptr, L"Update Failed", [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TakeMessageBoxCalls().empty());
}

// A thrown int is not a std::exception, so it has to reach the caller unchanged instead of turning
// into a false result.
TEST(ExceptionBox, OtherExceptionsPassOn)
{
    EXPECT_THROW(RunShowingException(nullptr, L"Update Failed", [] { throw 42; }), int);
}

}  // namespace
