/*
 * Checks how a snapshot of a Barefoot drive's counters is written to and read from a CSV log row,
 * compared with an earlier snapshot, turned into a rated erase count and cloned. Most tests start
 * from SampleIDXStatus(), or from an empty CIDXStatus where a field the row did not reach has to
 * show up as zero. Raw values go in through the constructor or ReadFromCSV and come out through
 * ToCSV, Status() or GetSSDStatus(). Failed reads are told apart by their debug trace, so a
 * ScopedDebugCapture is created before the read it observes.
 */
#include "status/qx_idx_status.h"

#include "status/estimation_settings.h"
#include "status/qx_jmf_status.h"
#include "tests/support/sample_statuses.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// The row SampleIDXStatus() has to produce: the date-time and 18 values. No two values are equal,
// so two swapped columns cannot cancel out. The numbers do not rise steadily because the column
// order differs from plain counting order, for example 108, 110, 109, 111 at the end.
const char* const kSampleRow =
    "2009-Jan-05 13:45:12,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111";

// Builds the expected trace from the library's own exception text, so no wording of boost is fixed
// here. The method name and the text are joined without a separator, and the line break is part of
// the trace.
std::string BadFieldTrace()
{
    return std::string("CQXIDXStatus::ReadFromCSV") + boost::bad_lexical_cast().what() + "\n";
}

TEST(CQXIDXStatus, HistoryHeader)
{
    // The header is two lines, the log title and the column names, with a line break between them
    // but none at the end.
    EXPECT_EQ(CQXIDXStatus(CIDXStatus()).CSVHeader(),
              "Barefoot QXMonitor Log v1.0\n"
              "Date-Time,Average Erase Count,Maximum Erase Count,Minimum Erase Count,Power Cycle Count,"
              "Power on Hours,Raw Read Error Rate,Initial Bad Block Count,Program Failure Block Count,"
              "Erase Failure Block Count,Read Failure Block Count,Total Count of Error Bits from Flash,"
              "Total Count of Read Sectors with Correctable Bit Errors,Maximum PE Count Specification,"
              "Bad Block Full Flag,Total Count of Read Sectors,Total Count of Read Commands,"
              "Total Count of Write Sectors,Total Count of Write Commands");
}

TEST(CQXIDXStatus, HistoryRowInColumnOrder)
{
    EXPECT_EQ(CQXIDXStatus(SampleIDXStatus()).ToCSV(), kSampleRow);
}

TEST(CQXIDXStatus, RowRoundTripsIncludingMaxima)
{
    CIDXStatus maxima = SampleIDXStatus();
    // Each value set here is the largest its type can hold. Parsing into a narrower or signed type
    // would reject or alter it, and the round trip would show that.
    maxima.SetAverageEraseCount(kMax32);
    maxima.SetMaximumEraseCount(kMax32);
    maxima.SetMinimumEraseCount(kMax32);
    maxima.SetRawReadErrorRate(kMax64);
    maxima.SetTotalWriteCommands(kMax64);
    maxima.SetBadBlockFullFlag(kMax64);
    // Adds 725 days and 10:14:47 to 2009-Jan-05 13:45:12, which gives 2010-Dec-31 23:59:59, the
    // last second of a year.
    maxima.SetTimeOfReading(SampleTime() + boost::posix_time::hours(24 * 725) + boost::posix_time::time_duration(10, 14, 47));
    for (const CIDXStatus& raw : {SampleIDXStatus(), maxima}) {
        const std::string row = CQXIDXStatus(raw).ToCSV();
        // The target starts empty, so equality with the source below can come only from what the
        // row carried.
        CQXIDXStatus read{CIDXStatus()};
        ASSERT_TRUE(read.ReadFromCSV(row)) << row;
        EXPECT_EQ(read.ToCSV(), row);
        EXPECT_EQ(read.Status().TimeOfReading(), raw.TimeOfReading());
        EXPECT_EQ(read.Status().RawReadErrorRate(), raw.RawReadErrorRate());
        EXPECT_EQ(read.Status().TotalWriteCommands(), raw.TotalWriteCommands());
        // Comparing the text alone would miss an error made the same way in writing and reading,
        // so the values are compared with the source status too.
        EXPECT_FALSE(read.IsChanged(CQXIDXStatus(raw)));
    }
    // The commas on both sides matter: the total write commands are also at the maximum but end
    // the row, so this match comes from a column further left.
    EXPECT_NE(CQXIDXStatus(maxima).ToCSV().find(",18446744073709551615,"), std::string::npos);
}

TEST(CQXIDXStatus, ShortRowKeepsTheFieldsReadSoFar)
{
    // 18 fields: the total write commands are missing.
    const std::string row = "2009-Jan-05 13:45:12,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109";
    ScopedDebugCapture capture;
    CQXIDXStatus read{CIDXStatus()};
    // A short row fails, yet the values read before the end stay in the object. A caller that must
    // not see a half-filled status has to check the result.
    EXPECT_FALSE(read.ReadFromCSV(row));
    EXPECT_EQ(read.Status().TimeOfReading(), SampleTime());
    EXPECT_EQ(read.Status().AverageEraseCount(), 120u);
    EXPECT_EQ(read.Status().TotalSectorsWritten(), 109u) << "the 17th value is taken over";
    EXPECT_EQ(read.Status().TotalWriteCommands(), 0u);
    EXPECT_TRUE(capture.Texts().empty()) << "a short row is no bad field";
}

TEST(CQXIDXStatus, EmptyFieldsAreDropped)
{
    // Leading, doubled and trailing commas add no fields. Once the empty ones are dropped, exactly
    // the 19 fields of the sample row are left.
    CQXIDXStatus doubled{CIDXStatus()};
    const std::string withEmpties = ",,2009-Jan-05 13:45:12,,120,150,100,103,102,101,104,105,106,107,112,113,"
                                    "10000,114,108,110,,109,111,";
    EXPECT_TRUE(doubled.ReadFromCSV(withEmpties));
    EXPECT_EQ(doubled.ToCSV(), kSampleRow);

    // An average left empty: every value moves one column to the left and one is missing.
    CQXIDXStatus shifted{CIDXStatus()};
    // Dropping the empty average leaves 18 fields, so 150 lands in the average, 100 in the maximum
    // and 111, meant for the write commands, in the sectors written. Only the missing last field
    // makes the read fail.
    EXPECT_FALSE(shifted.ReadFromCSV(
        "2009-Jan-05 13:45:12,,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111"));
    EXPECT_EQ(shifted.Status().AverageEraseCount(), 150u);
    EXPECT_EQ(shifted.Status().MaximumEraseCount(), 100u);
    EXPECT_EQ(shifted.Status().TotalSectorsWritten(), 111u);
}

TEST(CQXIDXStatus, ExtraFieldsAreIgnored)
{
    CQXIDXStatus read{CIDXStatus()};
    // Reading ends after the 19th field. The text "abc" would be a bad number in a column, but
    // here it is not parsed and does not fail the row.
    EXPECT_TRUE(read.ReadFromCSV(std::string(kSampleRow) + ",999,abc,,x"));
    EXPECT_EQ(read.ToCSV(), kSampleRow);
}

TEST(CQXIDXStatus, RowsWithoutFields)
{
    for (const char* row : {"", ",", ",,,,"}) {
        ScopedDebugCapture capture;
        // Starts from filled values rather than an empty status, to show that a row without fields
        // leaves the old contents alone instead of clearing them.
        CQXIDXStatus read(SampleIDXStatus());
        EXPECT_FALSE(read.ReadFromCSV(row)) << row;
        EXPECT_EQ(read.ToCSV(), kSampleRow) << row;
        EXPECT_TRUE(capture.Texts().empty()) << row;
    }
}

// A bad field stops the read at that point: values before it are kept, the bad one and those after
// it are not, and one trace is written. This differs from a short row, which fails without a
// trace.
TEST(CQXIDXStatus, BadFieldEndsWithATraceLine)
{
    struct Case {
        const char* name;
        std::string row;
        std::uint32_t average;  // what the average erase count holds afterwards
    };
    // Holds the date-time and the first three values, so the field appended next is the power
    // cycle count. Cases built on it therefore keep an average of 120, while cases that spoil the
    // date-time or the average itself leave 0.
    const std::string head = "2009-Jan-05 13:45:12,120,150,100,";
    const Case cases[] = {
        {"not a number", head + "12a,102,101,104,105,106,107,112,113,10000,114,108,110,109,111", 120},
        {"a blank before the digits", head + " 103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111", 120},
        {"a minus sign", "2009-Jan-05 13:45:12,-1,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111",
         0},
        {"32-bit overflow", "2009-Jan-05 13:45:12,4294967296,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111",
         0},
        {"64-bit overflow", head + "18446744073709551616,102,101,104,105,106,107,112,113,10000,114,108,110,109,111",
         120},
        {"no such day", "2009-Feb-30 13:45:12,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111",
         0},
        {"past the calendar's end", "9999-Dec-31 23:59:60,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111",
         0},
        {"not a date-time", "not-a-date-time,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111",
         0},
        {"a number for the date", "12345,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111", 0},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that the count of one trace below is not mixed with traces
        // of earlier cases.
        ScopedDebugCapture capture;
        CQXIDXStatus read{CIDXStatus()};
        EXPECT_FALSE(read.ReadFromCSV(c.row)) << c.name;
        ASSERT_EQ(capture.Texts().size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the text is left open because a bad date-time and a bad number need
        // not give the same error text.
        EXPECT_EQ(capture.Texts()[0].rfind("CQXIDXStatus::ReadFromCSV", 0), 0u) << c.name;
        EXPECT_EQ(capture.Texts()[0].back(), '\n') << c.name;
        EXPECT_EQ(read.Status().AverageEraseCount(), c.average) << c.name;
        // The power cycle count is either the bad field or comes after it, so it stays 0 in each
        // case.
        EXPECT_EQ(read.Status().PowerCycleCount(), 0u) << c.name;
    }
}

TEST(CQXIDXStatus, BadNumberTraceIsTheLexicalCastError)
{
    ScopedDebugCapture capture;
    CQXIDXStatus read{CIDXStatus()};
    EXPECT_FALSE(read.ReadFromCSV("2009-Jan-05 13:45:12,x"));
    // Comparing the whole list also proves that there was exactly one trace.
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{BadFieldTrace()});
    EXPECT_EQ(read.Status().TimeOfReading(), SampleTime()) << "the date-time was taken over";
}

// One row of the change table: the function alters a fresh copy of the sample, and names selects
// which attributes may be reported. The lambdas capture nothing, which is what lets them convert
// to a plain function pointer.
struct Change {
    const char* name;
    void (*change)(CIDXStatus&);
    AttributeNames names;
    const char* expected;  // after the heading line; "" for an empty text
};

TEST(CQXIDXStatus, ChangeTextListsWatchedChangesInTableOrder)
{
    // Lists the ten watched names in exactly the reverse of the output order, so a text that
    // followed the order of names would fail. Some differ from the CSV titles: "Read Error Rate"
    // here is "Raw Read Error Rate" in the header.
    const AttributeNames all = {"Bad Block Full Flag", "Read Sectors with CBE Count", "Total Error Bits Count",
                                "Read Failure Block Count", "Erase Failure Block Count",
                                "Program Failure Block Count", "Read Error Rate", "Minimum Erase Count",
                                "Maximum Erase Count", "Average Erase Count"};
    const Change cases[] = {
        {"average erase count", [](CIDXStatus& s) { s.SetAverageEraseCount(121); }, {"Average Erase Count"},
         "Average Erase Count Changed. Old:120 Current:121\n"},
        {"only a Good Block Count name", [](CIDXStatus& s) { s.SetAverageEraseCount(121); },
         {"Good Block Count"}, ""},
        {"names are case-sensitive", [](CIDXStatus& s) { s.SetAverageEraseCount(121); },
         {"average erase count"}, ""},
        {"only power-on hours", [](CIDXStatus& s) { s.SetPowerOnHours(5000); }, all, ""},
        {"a watched value not in names", [](CIDXStatus& s) { s.SetBadBlockFullFlag(1); },
         {"Average Erase Count"}, ""},
        {"several, in table order",
         [](CIDXStatus& s) {
             // The setters are also called out of table order, so the order of the lines cannot
             // come from the order of the changes.
             s.SetBadBlockFullFlag(1);
             s.SetRawReadErrorRate(kMax64);
             s.SetMinimumEraseCount(99);
             s.SetCorrectableBitErrorSectors(200);
         },
         all,
         "Minimum Erase Count Changed. Old:100 Current:99\n"
         "Read Error Rate Changed. Old:101 Current:18446744073709551615\n"
         "Read Sectors with CBE Count Changed. Old:113 Current:200\n"
         "Bad Block Full Flag Changed. Old:114 Current:1\n"},
        {"every watched value",
         [](CIDXStatus& s) {
             s.SetAverageEraseCount(1);
             s.SetMaximumEraseCount(2);
             s.SetMinimumEraseCount(3);
             s.SetRawReadErrorRate(4);
             s.SetProgramFailureBlockCount(5);
             s.SetEraseFailureBlockCount(6);
             s.SetReadFailureBlockCount(7);
             s.SetTotalErrorBitsCount(8);
             s.SetCorrectableBitErrorSectors(9);
             s.SetBadBlockFullFlag(10);
         },
         all,
         "Average Erase Count Changed. Old:120 Current:1\n"
         "Maximum Erase Count Changed. Old:150 Current:2\n"
         "Minimum Erase Count Changed. Old:100 Current:3\n"
         "Read Error Rate Changed. Old:101 Current:4\n"
         "Program Failure Block Count Changed. Old:105 Current:5\n"
         "Erase Failure Block Count Changed. Old:106 Current:6\n"
         "Read Failure Block Count Changed. Old:107 Current:7\n"
         "Total Error Bits Count Changed. Old:112 Current:8\n"
         "Read Sectors with CBE Count Changed. Old:113 Current:9\n"
         "Bad Block Full Flag Changed. Old:114 Current:10\n"},
    };
    const CQXIDXStatus previous(SampleIDXStatus());
    for (const Change& c : cases) {
        CIDXStatus raw = SampleIDXStatus();
        c.change(raw);
        // The heading is expected only when at least one change is listed. Without one the whole
        // text is empty, so a caller can test for emptiness.
        const std::string expected = *c.expected ? std::string("Drive #1 (IDX SSD 64GB)\n") + c.expected : "";
        EXPECT_EQ(CQXIDXStatus(raw).ChangeText(previous, c.names), expected) << c.name;
    }
}

TEST(CQXIDXStatus, IsChangedOnlyByWatchedValues)
{
    const CQXIDXStatus previous(SampleIDXStatus());
    EXPECT_FALSE(CQXIDXStatus(SampleIDXStatus()).IsChanged(previous));
    // Includes the time of reading: two readings an hour apart with equal watched values count as
    // unchanged.
    const std::vector<void (*)(CIDXStatus&)> unwatched = {
        [](CIDXStatus& s) { s.SetPowerOnHours(1); },
        [](CIDXStatus& s) { s.SetTotalSectorsWritten(1); },
        [](CIDXStatus& s) { s.SetTotalReadCommands(1); },
        [](CIDXStatus& s) { s.SetPowerCycleCount(1); },
        [](CIDXStatus& s) { s.SetRemainingLife(1); },
        [](CIDXStatus& s) { s.SetTimeOfReading(SampleTime() + boost::posix_time::hours(1)); },
    };
    for (auto change : unwatched) {
        CIDXStatus raw = SampleIDXStatus();
        change(raw);
        EXPECT_FALSE(CQXIDXStatus(raw).IsChanged(previous));
    }
    // The first three values drop, for example the maximum erase count from 150 to 1, so a change
    // in either direction counts, not just growth.
    const std::vector<void (*)(CIDXStatus&)> watched = {
        [](CIDXStatus& s) { s.SetMaximumEraseCount(1); },
        [](CIDXStatus& s) { s.SetEraseFailureBlockCount(1); },
        [](CIDXStatus& s) { s.SetTotalErrorBitsCount(1); },
        [](CIDXStatus& s) { s.SetBadBlockFullFlag(kMax64); },
    };
    for (auto change : watched) {
        CIDXStatus raw = SampleIDXStatus();
        change(raw);
        EXPECT_TRUE(CQXIDXStatus(raw).IsChanged(previous));
    }
}

// Average and maximum erase count are watched in both families, yet nothing is listed across them.
// IsChanged and ChangeText therefore disagree here: changed, but with an empty text.
TEST(CQXIDXStatus, OtherFamilyIsAlwaysChangedAndNeverListed)
{
    const CQXIDXStatus current(SampleIDXStatus());
    const CQXJMFStatus jmf(SampleJMFStatus());
    EXPECT_TRUE(current.IsChanged(jmf));
    EXPECT_EQ(current.ChangeText(jmf, {"Average Erase Count", "Maximum Erase Count"}), "");
}

// The test framework builds a new fixture for each test, so settings altered in one test do not
// reach the next.
class RatedEraseCountTest : public testing::Test {
protected:
    EstimationSettings settings_;
};

TEST_F(RatedEraseCountTest, BarefootMaximumPECountTimesTheMultiplier)
{
    struct Case {
        std::uint64_t maximumPECount;
        std::uint32_t percent;
        std::int32_t expected;
    };
    // The result is count x percent / 100, with halves rounded up and the result capped at the
    // 32-bit signed maximum. For example 3 x 150 / 100 is 4.5 and gives 5, while 4 x 10 / 100 is
    // 0.4 and gives 0. For 4294967295 at 100 percent the product exceeds 2147483647, so the cap
    // applies.
    const Case cases[] = {
        {10000, 100, 10000}, {10000, 150, 15000}, {10000, 1, 100}, {3, 150, 5},  // 4.5 rounds up
        {5, 10, 1},                                                          // 0.5 rounds up
        {4, 10, 0},  {0, 150, 0}, {kMax64, 100, std::numeric_limits<std::int32_t>::max()},
        {4294967295u, 100, std::numeric_limits<std::int32_t>::max()},
        // Products a hair under a half in exact arithmetic that are the half in double precision.
        {50, 3, 2}, {150, 3, 5}, {10050, 3, 302},
    };
    for (const Case& c : cases) {
        settings_.SetIDXMultiply(c.percent);
        CIDXStatus raw = SampleIDXStatus();
        raw.SetMaximumPECountSpecification(c.maximumPECount);
        EXPECT_EQ(CQXIDXStatus(raw).RatedEraseCount(settings_), c.expected) << c.maximumPECount << " x " << c.percent;
    }
}

TEST_F(RatedEraseCountTest, BarefootIgnoresTheFlashLimits)
{
    settings_.SetMLCLimit(1);
    settings_.SetSLCLimit(2);
    // The sample's own 10000 comes back unscaled, which also fixes the default multiplier at 100
    // percent.
    EXPECT_EQ(CQXIDXStatus(SampleIDXStatus()).RatedEraseCount(settings_), 10000);
}

TEST(CQXIDXStatus, HoldsAndClonesItsOwnCopy)
{
    CIDXStatus raw = SampleIDXStatus();
    const CQXIDXStatus snapshot(raw);
    // Altering the source after construction must not reach the snapshot, which still reports 120
    // below.
    raw.SetAverageEraseCount(999);
    const CSSDStatus* held = snapshot.GetSSDStatus();
    ASSERT_NE(dynamic_cast<const CIDXStatus*>(held), nullptr);
    EXPECT_EQ(dynamic_cast<const CJMFStatus*>(held), nullptr);
    EXPECT_EQ(held->AverageEraseCount(), 120u);

    const QXStatusPtr clone = snapshot.Clone();
    // The clone is held through a base pointer, so this shows that Clone keeps the concrete type
    // and does not cut it down to the base.
    ASSERT_NE(dynamic_cast<CQXIDXStatus*>(clone.get()), nullptr);
    EXPECT_NE(clone->GetSSDStatus(), held);
    EXPECT_EQ(clone->ToCSV(), snapshot.ToCSV());
    // A full row overwrites every CSV value in the clone. If both objects shared one status, the
    // snapshot's row would change with it.
    ASSERT_TRUE(clone->ReadFromCSV("2010-Jan-01 00:00:00,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"));
    EXPECT_EQ(snapshot.ToCSV(), kSampleRow) << "changing the clone leaves the original";
}

}  // namespace
