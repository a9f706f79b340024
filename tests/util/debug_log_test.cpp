#include "util/debug_capture.h"
#include "util/debug_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(DebugLog, IsOneStream)
{
    EXPECT_EQ(&DebugLog(), &DebugLog());
}

TEST(DebugLog, FlushPassesThePendingTextInOneCall)
{
    ScopedDebugCapture capture;
    DebugLog() << "abc";
    EXPECT_TRUE(capture.Texts().empty()) << "nothing goes out before the flush";
    DebugLog() << "\n" << std::flush;
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], "abc\n");
}

TEST(DebugLog, EachFlushedMessageIsOneLine)
{
    ScopedDebugCapture capture;
    DebugLog() << "Drive #" << 2 << std::endl;
    DebugLog() << "OK. " << std::endl;
    DebugLog() << std::flush;  // nothing pending: no empty call
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Drive #2\n", "OK. \n"}));
}

TEST(DebugLog, DebugLineIsOneFlushedLineInStreamOrder)
{
    ScopedDebugCapture capture;
    DebugLine("ReadLog pushback: 2009-Jan-05 13:45:12,1");
    DebugLine("");
    DebugLog() << "pending ";
    DebugLine("joins it");  // a text left without its flush goes out first, in the same call
    DebugLog() << "after" << std::endl;
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"ReadLog pushback: 2009-Jan-05 13:45:12,1\n", "\n",
                                                         "pending joins it\n", "after\n"}));
}

TEST(DebugLog, CaptureEndsWithItsScope)
{
    std::vector<std::string> outer;
    {
        ScopedDebugCapture capture;
        DebugLog() << "inner" << std::endl;
        EXPECT_EQ(capture.Texts().size(), 1u);
    }
    ScopedDebugCapture later;
    DebugLog() << "later" << std::endl;
    EXPECT_EQ(later.Texts(), (std::vector<std::string>{"later\n"}));
}

TEST(DebugLog, StreamKeepsFormattingState)
{
    ScopedDebugCapture capture;
    DebugLog() << std::hex << 255 << std::dec << " " << 255 << std::endl;
    EXPECT_EQ(capture.Texts().at(0), "ff 255\n");
}

}  // namespace
