// Rows from a damaged or foreign history file: every one is refused or read without a crash,
// and nothing escapes ReadFromCSV.
#include "monitor/drive_presentation.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "tests/support/sample_statuses.h"
#include "util/debug_capture.h"
#include "util/program_locale.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// accepted is the expected return value of ReadFromCSV, and traceLines the number of debug texts
// the read must leave. Both families share this table, so a row fits here just when CQXIDXStatus
// and CQXJMFStatus treat it alike.
struct BadRow {
    const char* name;
    std::string row;
    bool accepted;
    std::size_t traceLines;
};

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

std::vector<BadRow> BadRows()
{
    const std::string time = "2009-Jan-05 13:45:12";
    // The date-time and the first number are well formed, so the trouble begins at the raw bytes.
    // They start with NUL, which std::string keeps as an ordinary character, and include the comma
    // itself.
    std::string binary = time + ",1,";
    for (int c = 0; c < 256; ++c) {
        binary.push_back(static_cast<char>(c));
    }
    // The tails of twenty ",1" give a row more numbers than the 18 of an IDX row or the 11 of a
    // JMF row, so a refusal there comes from the field under test and not from a row that is too
    // short.
    return {
        {"10,000 fields", time + Repeated(",7", 10000), true, 0},
        {"a field of a million digits", time + "," + std::string(1000000, '9'), false, 1},
        {"a million commas", std::string(1000000, ','), false, 0},
        {"a date-time of a hundred thousand characters", std::string(100000, '2') + ",1", false, 1},
        {"binary bytes, NUL included", binary, false, 1},
        {"a plus sign", time + ",+5" + Repeated(",1", 20), true, 0},
        {"a lone minus sign", time + ",-" + Repeated(",1", 20), false, 1},
        {"blanks only", time + ",   ,1", false, 1},
        {"the last second of the calendar", "9999-Dec-31 23:59:59" + Repeated(",1", 20), true, 0},
        {"a leap second past the calendar", "9999-Dec-31 23:59:60" + Repeated(",1", 20), false, 1},
        {"line ends inside the row", time + ",1\r\n,2", false, 1},
    };
}

template <class Snapshot, class Raw>
void ReadEvery(const char* family)
{
    for (const BadRow& bad : BadRows()) {
        // A capture for each row keeps its count apart from the others. The texts are counted
        // before the report is written, so they are those of the read.
        ScopedDebugCapture capture;
        // Braces, because with parentheses this would declare a function named read.
        Snapshot read{Raw()};
        bool accepted = false;
        EXPECT_NO_THROW(accepted = read.ReadFromCSV(bad.row)) << family << ": " << bad.name;
        EXPECT_EQ(accepted, bad.accepted) << family << ": " << bad.name;
        EXPECT_EQ(capture.Texts().size(), bad.traceLines) << family << ": " << bad.name;
        std::ostringstream report;
        // Even a refused row must leave an object that can be reported and written out, so both
        // run whatever ReadFromCSV returned.
        EXPECT_NO_THROW(WriteDriveReport(read, report, false)) << family << ": " << bad.name;
        EXPECT_NO_THROW((void)read.ToCSV()) << family << ": " << bad.name;
    }
}

TEST(SnapshotBadRows, BarefootRows)
{
    ReadEvery<CQXIDXStatus, CIDXStatus>("Barefoot");
}

TEST(SnapshotBadRows, JMFRows)
{
    ReadEvery<CQXJMFStatus, CJMFStatus>("JMF");
}

// The programs run with the C runtime locale "japanese"; rows and reports must not change.
TEST(SnapshotBadRows, TextsAreTheSameInTheProgramsLocale)
{
    SetProgramLocale();
    const CQXIDXStatus idx(SampleIDXStatus());
    EXPECT_EQ(idx.ToCSV(),
              "2009-Jan-05 13:45:12,120,150,100,103,102,101,104,105,106,107,112,113,10000,114,108,110,109,111");
    std::ostringstream report;
    WriteDriveReport(idx, report, true);
    EXPECT_NE(report.str().find("Drive Size:                  64.0GB\r\n"), std::string::npos);
    CQXJMFStatus read{CJMFStatus()};
    EXPECT_TRUE(read.ReadFromCSV("2009-Dec-05 13:45:12,33,300,600,16000,256,258,3,5,10,0,255"));
    EXPECT_EQ(read.ToCSV(), "2009-Dec-05 13:45:12,33,300,600,16000,256,258,3,5,10,0,255");
}

}  // namespace
