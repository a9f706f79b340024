/*
 * Checks how ReadOldLogLine takes one blank-separated line of the old log into a CJMFStatus.
 * Values are stored one by one in a fixed order until one cannot be read, and those stored before
 * the stop remain. The result tells whether the line brought a different time and a changed count,
 * not whether it was complete. Lines in a test therefore build on one another, and their order
 * matters.
 */
#include "status/qx_jmf_status.h"

#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/debug_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

class OldLogLineTest : public testing::Test {
protected:
    // Dated 2010, after all the lines read here: a line's time has to differ, not to be later.
    CJMFStatus status_ = JmfRaw("2010-Jan-01 00:00:00", 300);

    std::string Row() const { return CQXJMFStatus(status_).ToCSV(); }
    ScopedDebugCapture capture_;
};

TEST_F(OldLogLineTest, ReadsEveryValueInTheOldOrder)
{
    // The number before the ECC fail count (-1) is dropped, and so is the surplus -7. 266 is 256 +
    // 10, which leaves 10. The old order has the address before channel and bank, the new row
    // after them.
    EXPECT_TRUE(ReadOldLogLine(status_, "2009-Feb-03 04:05:06 7 101 202 15000 250 -1 9 266 0 -1 2 3 -7"));
    const CJMFStatus& s = status_;
    EXPECT_EQ(s.TimeOfReading(), Time("2009-Feb-03 04:05:06"));
    EXPECT_EQ(s.PowerCycleCount(), 7u);
    EXPECT_EQ(s.AverageEraseCount(), 101u);
    EXPECT_EQ(s.MaximumEraseCount(), 202u);
    EXPECT_EQ(s.GoodBlockCount(), 15000u);
    EXPECT_EQ(s.SystemBlockCount(), 250u);
    EXPECT_EQ(s.EccFailCount(), 9u);
    EXPECT_THAT(s.LastEccFailAddress(), ElementsAre(10, 0, 255)) << "the low 8 bits";
    EXPECT_EQ(s.LastEccFailChannel(), 2);
    EXPECT_EQ(s.LastEccFailBank(), 3);
    EXPECT_TRUE(capture_.Texts().empty());
    EXPECT_EQ(Row(), "2009-Feb-03 04:05:06,7,101,202,15000,250,9,2,3,10,0,255");

    EXPECT_TRUE(ReadOldLogLine(status_, "\t2009-Feb-04 04:05:06  8 101 202 15000 250 12 10 1 2 3 -1 x\r"));
    EXPECT_EQ(s.EccFailCount(), 10u);
    EXPECT_EQ(s.LastEccFailChannel(), -1);
    EXPECT_EQ(s.LastEccFailBank(), 3) << "stopped at the bad value";
    EXPECT_EQ(Row(), "2009-Feb-04 04:05:06,8,101,202,15000,250,10,4294967295,3,1,2,3");

    EXPECT_FALSE(ReadOldLogLine(status_, "2009-Feb-05 04:05:06 9 -102 202 15000 250 12 11 1 2 3 -1 0"))
        << "a count has no sign: reading stopped before any count changed";
    EXPECT_EQ(s.TimeOfReading(), Time("2009-Feb-05 04:05:06"));
    EXPECT_EQ(s.PowerCycleCount(), 9u);
    EXPECT_EQ(s.AverageEraseCount(), 101u);
    EXPECT_EQ(s.EccFailCount(), 10u);
}

struct LineCase {
    const char* line;
    bool changed;
};

TEST_F(OldLogLineTest, NeedsANewTimeAndAChangedCount)
{
    // A refused line still leaves its values: the third stores 301, so in the fourth only 259 is a
    // changed count.
    const LineCase cases[] = {
        {"2009-Feb-03 04:05:06 7 300 600 16000 256 0 258 10 0 255 3 5", false},   // same counts
        {"2009-Feb-04 04:05:06 8 300 600 16000 256 0 258 1 1 1 1 1", false},      // power cycles and place only
        {"2009-Feb-04 04:05:06 8 301 600 16000 256 0 258 1 1 1 1 1", false},      // same time as before
        {"2009-Feb-05 04:05:06 8 301 600 16000 256 0 259 1 1 1 1 1", true},       // ECC fail count
        {"2009-Feb-06 04:05:06 8 301 600 16000 255", true},                       // system blocks, then the end
        {"2009-Feb-07 04:05:06 8 302 600 16000 x 0 0 0 0 0 0 0", true},           // stops at the bad value
        {"garbage", false},
        {"", false},
        {"2009-Feb-31 04:05:06 8 400 600 16000 255", false},
        {"2009-Feb-08", false},
    };
    for (const LineCase& c : cases) {
        capture_.Clear();
        EXPECT_EQ(ReadOldLogLine(status_, c.line), c.changed) << c.line;
        EXPECT_EQ(capture_.Texts(), c.changed ? std::vector<std::string>{} : std::vector<std::string>{"Read Failed!\n"})
            << c.line;
    }
    // The impossible date stopped its line before the 400 was stored. 255 comes from the fifth
    // line, 259 and the ones from the fourth.
    EXPECT_EQ(Row(), "2009-Feb-07 04:05:06,8,302,600,16000,255,259,1,1,1,1,1");
}

}  // namespace
