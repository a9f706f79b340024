/*
 * Checks how text written to the debug stream reaches the debugger output. A flush hands over the
 * pending text in one call, and an open batch joins flushed lines into larger calls of at most
 * kDebugBatchBytes unless a single line is longer. ScopedDebugCapture shows the output split into
 * lines, while ScopedCallTap records the raw calls, so the batch tests on call sizes need the tap.
 * The stream is one object for the whole process, so text or formatting left pending by one test
 * would reach the next.
 */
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
    // The new capture sees only what is flushed after it began, so "inner" must not turn up here.
    ScopedDebugCapture later;
    DebugLog() << "later" << std::endl;
    EXPECT_EQ(later.Texts(), (std::vector<std::string>{"later\n"}));
}

TEST(DebugLog, StreamKeepsFormattingState)
{
    ScopedDebugCapture capture;
    // The stream outlives the test and keeps its number base, so std::dec has to follow std::hex
    // or later tests would print hexadecimal numbers.
    DebugLog() << std::hex << 255 << std::dec << " " << 255 << std::endl;
    EXPECT_EQ(capture.Texts().at(0), "ff 255\n");
}

}  // namespace

namespace {

// Every text handed to the debugger output, one entry per call.
class ScopedCallTap {
public:
    // The former tap is kept and put back by the destructor, so nested taps must end in reverse
    // order. The lambda holds this, hence no copies.
    ScopedCallTap() : previous_(SetDebugTap([this](const std::string& text) { calls.push_back(text); })) {}
    ~ScopedCallTap() { SetDebugTap(std::move(previous_)); }
    ScopedCallTap(const ScopedCallTap&) = delete;
    ScopedCallTap& operator=(const ScopedCallTap&) = delete;

    std::vector<std::string> calls;

private:
    DebugTap previous_;
};

TEST(DebugBatch, GathersWholeLinesInOrderUpToTheBound)
{
    ScopedCallTap tap;
    std::string expected;
    {
        const ScopedDebugBatch batch;
        for (int i = 0; i < 5000; ++i) {
            const std::string line = "ReadLog pushback: row " + std::to_string(i);
            DebugLine(line);
            expected += line + "\n";
        }
        // Text without a line end stays pending when the batch closes. It comes out below, joined
        // to "ended".
        DebugLog() << "unended ";
        EXPECT_LE(tap.calls.size(), expected.size() / kDebugBatchBytes) << "only full batches so far";
    }
    ASSERT_GE(tap.calls.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < tap.calls.size(); ++i) {
        const std::string& call = tap.calls[i];
        EXPECT_LE(call.size(), kDebugBatchBytes);
        if (i + 1 < tap.calls.size()) {
            // The longest line, "ReadLog pushback: row 4999" with its line end, has 27 bytes, so a
            // call that stops only when the next line does not fit is well within 64 bytes of the
            // bound. The last call holds just the rest and is left out.
            EXPECT_GT(call.size(), kDebugBatchBytes - 64) << "a call is filled up to its last whole line";
        }
        EXPECT_EQ(call.back(), '\n') << "whole lines only";
        joined += call;
    }
    EXPECT_EQ(joined, expected) << "the same text in the same order";
    tap.calls.clear();
    DebugLog() << "ended" << std::endl;
    EXPECT_EQ(tap.calls, std::vector<std::string>{"unended ended\n"}) << "a line left unended is not cut";
}

TEST(DebugBatch, NestedBatchesEndWithTheOuterOneAndFlushHandsOverAtOnce)
{
    ScopedCallTap tap;
    const std::string longLine(kDebugBatchBytes + 10, 'x');
    {
        const ScopedDebugBatch outer;
        {
            const ScopedDebugBatch inner;
            DebugLog() << "one" << std::endl;
        }
        // The inner batch has ended, but the outer one still holds back both lines.
        DebugLog() << "two" << std::endl;
        EXPECT_TRUE(tap.calls.empty());
        FlushDebugLog();  // before a message box
        EXPECT_EQ(tap.calls, std::vector<std::string>{"one\ntwo\n"});
        DebugLine(longLine);
        DebugLine("after");
    }
    EXPECT_EQ(tap.calls, (std::vector<std::string>{"one\ntwo\n", longLine + "\n", "after\n"}))
        << "a line beyond the bound goes alone";
}

TEST(DebugCapture, SplitsABatchIntoLines)
{
    ScopedDebugCapture capture;
    {
        const ScopedDebugBatch batch;
        DebugLog() << "a" << std::endl << "b" << std::endl;
    }
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"a\n", "b\n"}));
}

}  // namespace
