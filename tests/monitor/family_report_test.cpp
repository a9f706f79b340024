// The drives' text reports, as the report of all drives and the Copy text hold them, for every
// family.
#include "monitor/drive_presentation.h"
#include "status/qx_idx_status.h"
#include "status/qx_jmf_status.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "tests/support/further_family_samples.h"
#include "tests/support/sample_statuses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes each family's snapshot into a string stream and compares the report with the expected
// text, whole or line by line. Report does the writing for the tests of content, and Lines and
// LineCount take the result apart at CR LF. Two tests use a stream of their own instead, because
// the formatting a report leaves behind on the caller's stream is checked too. The edge cases
// cover the largest integers, negative and out-of-range values, and values a drive does not
// report.
constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// The expected report is kept in three pieces so that the one with a hidden serial is simply head
// and tail: the line disappears altogether, where the detail page shows a mask. Values start after
// 29 characters, the longest label with its colon and one space.
const char* const kBarefootReportHead =
    "<Drive #1>\r\n"
    "Controller:                  Indilinx Barefoot\r\n"
    "Model:                       IDX SSD 64GB\r\n"
    "Drive Size:                  64.0GB\r\n";
const char* const kBarefootSerialLine = "Serial Number:               SN0123456789\r\n";
const char* const kBarefootReportTail =
    "Firmware Version:            1571\r\n"
    "Raw Read Error Rate:         101\r\n"
    "Power On Hours:              102\r\n"
    "Power Cycle Count:           103\r\n"
    "Average Erase Count:         120\r\n"
    "Maximum Erase Count:         150\r\n"
    "Minimum Erase Count:         100\r\n"
    "Initial Bad Block Count:     104\r\n"
    "Program Failure Block Count: 105\r\n"
    "Erase Failure Block Count:   106\r\n"
    "Read Failure Block Count:    107\r\n"
    "Total Sectors Read:          108\r\n"
    "Total Sectors Written:       109\r\n"
    "Total Read Commands:         110\r\n"
    "Total Write Commands:        111\r\n"
    "Total Error Bits Count:      112\r\n"
    "Total Sectors Read with CBE: 113\r\n"
    "Bad Block Full Flag:         114\r\n"
    "Maximum PE Count Spec:       10000\r\n"
    "Remaining Drive Life:        97[%]\r\n";

const char* const kJMFReportHead =
    "<Drive #2>\r\n"
    "Controller:                  JMicron JMF601/602 Family\r\n"
    "Model:                       JMF SSD 64GB\r\n"
    "Drive Size:                  64.0GB\r\n";
const char* const kJMFSerialLine = "Serial Number:               JM0001\r\n";
// The lines with hexadecimal bytes end in a space before CR LF, since one follows every byte. The
// spaces are part of the expected text, so an editor that trims them would break the comparison.
const char* const kJMFReportTail =
    "Firmware Version:            0828\r\n"
    "Firmware Date:               08/08/25\r\n"
    "Flash Vendor:                Samsung\r\n"
    "Flash Type:                  MLC\r\n"
    "Flash Name:                  K9HCG08U1M\r\n"
    "Block Size:                  4MB\r\n"
    "Flash ID:                    0x2C 0x88 0x05 0xC6 0x89 0x00 0x00 \r\n"
    "Channels:                    4\r\n"
    "Banks:                       8\r\n"
    "Power Cycle Count:           33\r\n"
    "Average Erase Count:         300\r\n"
    "Maximum Erase Count:         600\r\n"
    "Good Block Count:            16000\r\n"
    "System Block Count:          256\r\n"
    "Error Correction Count:      258\r\n"
    "Last EC Channel:             3\r\n"
    "Last EC Bank:                5\r\n"
    "Last EC Address:             0x0A 0x00 0xFF \r\n";

std::string Report(const CQXStatus& snapshot, bool hideSerial)
{
    // Each report gets a new stream, because a report changes the stream's number format and a
    // shared one would carry that into the next.
    std::ostringstream out;
    WriteDriveReport(snapshot, out, hideSerial);
    return out.str();
}

std::size_t LineCount(const std::string& text)
{
    std::size_t lines = 0;
    // The search goes on two characters further, past the CR LF just found. Text after the last CR
    // LF is not counted as a line.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // begin stands after the last CR LF found, and end is assigned inside the condition, so the
    // loop stops when no further line end exists. "a\r\nb\r\n" gives "a" and "b", with begin at 6,
    // the size of the text.
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        lines.push_back(text.substr(begin, end - begin));
    }
    // Text without a final CR LF would be missing from the result, so it is reported here and
    // cannot be lost unnoticed.
    EXPECT_EQ(begin, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST(CQXIDXStatus, ReportLinesWithAndWithoutSerial)
{
    const CQXIDXStatus snapshot(SampleIDXStatus());
    const std::string shown = Report(snapshot, false);
    EXPECT_EQ(shown, std::string(kBarefootReportHead) + kBarefootSerialLine + kBarefootReportTail);
    // Four lines of head, one serial and twenty of tail make 25; hiding the serial takes away
    // exactly one.
    EXPECT_EQ(LineCount(shown), 25u);
    const std::string hidden = Report(snapshot, true);
    EXPECT_EQ(hidden, std::string(kBarefootReportHead) + kBarefootReportTail);
    EXPECT_EQ(LineCount(hidden), 24u);
}

TEST(CQXIDXStatus, ReportNumbersArePlainUnsignedDecimals)
{
    CIDXStatus raw = SampleIDXStatus();
    raw.SetTotalSectorsWritten(kMax64);
    raw.SetAverageEraseCount(kMax32);
    raw.SetDriveNumber(12);
    const std::string report = Report(CQXIDXStatus(raw), false);
    // The first twelve characters reach just into the line end, which proves that nothing follows
    // the bracket. The searches below begin with CR LF to tie each label to the start of its line.
    EXPECT_EQ(report.substr(0, 12), "<Drive #12>\r");
    EXPECT_NE(report.find("\r\nTotal Sectors Written:       18446744073709551615\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nAverage Erase Count:         4294967295\r\n"), std::string::npos);
}

TEST(CQXIDXStatus, DriveSizeInDecimalGigabytesWithOneDecimal)
{
    struct Case {
        std::uint64_t capacity;
        const char* line;
    };
    // Bytes are divided by 1,000,000,000 with the fraction kept, then rounded to one decimal:
    // 31962000000 is 31.962 and becomes 32.0, and 1500000000 stays 1.5, where whole-number
    // division would give 1.0. A capacity of 0 is written as 0.0GB and not left out.
    const Case cases[] = {
        {64023257088ull, "Drive Size:                  64.0GB\r\n"},
        {0, "Drive Size:                  0.0GB\r\n"},
        {128035676160ull, "Drive Size:                  128.0GB\r\n"},
        {31962000000ull, "Drive Size:                  32.0GB\r\n"},
        {1500000000ull, "Drive Size:                  1.5GB\r\n"},
        {kMax64, "Drive Size:                  18446744073.7GB\r\n"},
    };
    for (const Case& c : cases) {
        CIDXStatus raw = SampleIDXStatus();
        raw.SetCapacity(c.capacity);
        EXPECT_NE(Report(CQXIDXStatus(raw), false).find(c.line), std::string::npos) << c.capacity;
    }
}

// The caller's stream is not restored after the report, so whatever is written to it next takes on
// this format. Code that adds its own numbers after a report has to set the format it needs.
TEST(CQXIDXStatus, ReportLeavesTheStreamFixedWithOneDecimal)
{
    std::ostringstream out;
    WriteDriveReport(CQXIDXStatus(SampleIDXStatus()), out, false);
    EXPECT_EQ(out.flags() & std::ios::floatfield, std::ios::fixed);
    EXPECT_EQ(out.precision(), 1);
    // This empties the text but keeps the flags and precision, which are what the next numbers are
    // meant to show.
    out.str("");
    out << 2.25 << ' ' << 7;
    // 2.25 is exact in binary and lies midway between 2.2 and 2.3; the expected text has the even
    // digit. The integer is not affected by the fixed format.
    EXPECT_EQ(out.str(), "2.2 7");
}

TEST(CQXJMFStatus, ReportLinesWithAndWithoutSerial)
{
    const CQXJMFStatus snapshot(SampleJMFStatus());
    EXPECT_EQ(Report(snapshot, false), std::string(kJMFReportHead) + kJMFSerialLine + kJMFReportTail);
    EXPECT_EQ(Report(snapshot, true), std::string(kJMFReportHead) + kJMFReportTail);
}

TEST(CQXJMFStatus, FlashTypeNames)
{
    struct Case {
        std::int32_t type;
        const char* line;
    };
    // 1 and 2 are the only values with a name. 0, 3 and -1 lie around them, so an unexpected type
    // is written as Unknown and cannot run past a table of names.
    for (const Case& c : {Case{0, "Flash Type:                  Unknown\r\n"},
                          Case{1, "Flash Type:                  MLC\r\n"},
                          Case{2, "Flash Type:                  SLC\r\n"},
                          Case{3, "Flash Type:                  Unknown\r\n"},
                          Case{-1, "Flash Type:                  Unknown\r\n"}}) {
        CJMFStatus raw = SampleJMFStatus();
        raw.SetFlashType(c.type);
        EXPECT_NE(Report(CQXJMFStatus(raw), false).find(c.line), std::string::npos) << c.type;
    }
}

TEST(CQXJMFStatus, ReportOfAnUndecodedDrive)
{
    // The status is left as constructed apart from the block size, so these lines show what the
    // report makes of a drive whose data was never filled in. The seven identification bytes are
    // still written, as zeros, and -1 keeps its sign.
    CJMFStatus raw;
    raw.SetBlockSize(-1);
    const std::string report = Report(CQXJMFStatus(raw), false);
    EXPECT_NE(report.find("\r\nFlash Type:                  Unknown\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nBlock Size:                  -1MB\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nFlash ID:                    0x00 0x00 0x00 0x00 0x00 0x00 0x00 \r\n"),
              std::string::npos);
    EXPECT_NE(report.find("\r\nDrive Size:                  0.0GB\r\n"), std::string::npos);
}

// This family leaves a different format from Barefoot's: six decimals, though still fixed. The
// base matters as well, because the report writes bytes in hexadecimal; had it stayed so, the 255
// below would come out as ff.
TEST(CQXJMFStatus, ReportStreamPrecisionBackToSixStillFixedAndDecimal)
{
    std::ostringstream out;
    WriteDriveReport(CQXJMFStatus(SampleJMFStatus()), out, false);
    EXPECT_EQ(out.flags() & std::ios::floatfield, std::ios::fixed);
    EXPECT_EQ(out.flags() & std::ios::basefield, std::ios::dec);
    EXPECT_EQ(out.precision(), 6);
    out.str("");
    out << 2.5 << ' ' << 255;
    EXPECT_EQ(out.str(), "2.500000 255");
}

TEST(CQXJMFStatus, ACloneReportsTheSame)
{
    const CQXJMFStatus snapshot(SampleJMFStatus());
    // Report takes the base type, so the clone has to keep its own family to write the same lines.
    EXPECT_EQ(Report(*snapshot.Clone(), false), Report(snapshot, false));
}

TEST(SATAWearSnapshot, Report)
{
    // Life used is 100 less the normalized 97. The host writes are 12,210,754,289,664 bytes, and
    // 12210GB shows that whole gigabytes are cut off and not rounded up. Unknown stands where the
    // drive reports no value, while the real zeros stay 0.
    const std::vector<std::string> expected = {
        "<Drive #4>",
        "Controller:                  Standard Wear SATA",
        "Model:                       Samsung SSD 840 EVO 120GB",
        "Drive Size:                  120.0GB",
        "Serial Number:               S1D5NSAF000001",
        "Firmware Version:            EXT0BB6Q",
        "Wear Attribute:              177 (Normalized 97, Raw 38)",
        "Life Used:                   3.00[%]",
        "Reallocated Sectors:         0",
        "Power On Hours:              17012",
        "Power Cycle Count:           1540",
        "Temperature:                 33",
        "Current Pending Sectors:     Unknown",
        "Offline Uncorrectable:       Unknown",
        "UDMA CRC Error Count:        0",
        "Host Writes:                 12210GB",  // 23,849,129,472 sectors of 512 bytes
        "Host Reads:                  Unknown",
        "Attribute 179:               0",
        "Attribute 235:               61",
    };
    EXPECT_EQ(Lines(Report(CQXSATAWearStatus(Samsung()), false)), expected);
    // Comparing the number of lines is enough to show that one line goes with the serial.
    EXPECT_EQ(Lines(Report(CQXSATAWearStatus(Samsung()), true)).size(), expected.size() - 1);
}

// A value the drive does not report is "Unknown", never 0, in the report. An Intel 335 reports
// no temperature, an OCZ Trion no wear figure to trust.
TEST(SATAWearSnapshot, ValuesTheDriveDoesNotReport)
{
    const std::string report = Report(CQXSATAWearStatus(Intel()), false);
    // The CR LF at both ends makes the match cover the whole line, so no other value can stand
    // beside Unknown.
    EXPECT_NE(report.find("\r\nTemperature:                 Unknown\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nReallocated Sectors:         Unknown\r\n"), std::string::npos);

    const std::vector<std::string> lines = Lines(Report(CQXSATAWearStatus(Trion()), false));
    // The lines are picked by index below, so a shorter report has to stop the test here and not
    // be read past its end.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[6], "Wear Attribute:              None");
    // Without a wear figure the life line has another wording and no padding to the value column,
    // so code that looks for "Life Used:" finds nothing.
    EXPECT_EQ(lines[7], "Life: not reported");
}

TEST(SATAWearSnapshot, AWearValueOutsideAPercentIsShownAsRead)
{
    CSATAWearStatus status = Samsung();
    // 100 less 230 would be -130 percent. The raw reading is still shown, so the report says what
    // the drive gave, but the life worked out from it is called Invalid, unlike the missing figure
    // above.
    status.SetWearNormalized(230);  // seen on real drives
    const std::string report = Report(CQXSATAWearStatus(status), false);
    EXPECT_NE(report.find("Wear Attribute:              177 (Normalized 230, Raw 38)\r\n"), std::string::npos);
    EXPECT_NE(report.find("Life Used:                   Invalid\r\n"), std::string::npos);
}

TEST(NVMeSnapshot, Report)
{
    // One data unit is 512,000 bytes, so 27468129 units are 14063.68GB, cut to 14063. The
    // temperature is 311 less 273. Percentage used may pass 100, and 112 is written as it is, not
    // held at 100.
    const std::vector<std::string> expected = {
        "<Drive #6>",
        "Controller:                  NVMe",
        "Model:                       SIMDRIVE NV 512GB",
        "Drive Size:                  512.1GB",
        "Serial Number:               SIMNV2301A00066666",
        "Firmware Version:            3B7QCXE7",
        "Critical Warning:            0x01",
        "Composite Temperature:       38C (311K)",
        "Available Spare:             96[%]",
        "Available Spare Threshold:   10[%]",
        "Percentage Used:             112[%]",
        "Data Units Read:             27468129 (14063GB)",
        "Data Units Written:          31250000 (16000GB)",
        "Power Cycles:                842",
        "Power On Hours:              7310",
        "Unsafe Shutdowns:            37",
        "Media Errors:                1",
        "Error Log Entries:           5",
    };
    EXPECT_EQ(Lines(Report(CQXNVMeStatus(NVMe(112)), false)), expected);
}

}  // namespace
