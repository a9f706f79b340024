/*
 * Feeds hand-made drive snapshots to a CQXLogger over a temporary folder and checks what it leaves
 * in the folder, in memory and in the debug trace. The first UpdateFrom that lists a drive opens
 * its log and reads the history back; later calls append a row when the drive has changed, and the
 * point lists, erase counts and estimations are built from those same rows. Tests therefore write
 * their files before the first UpdateFrom, and usually need a second one to see a row. Snapshot
 * times are passed in as text, so the order of times is part of each test's input.
 */
#include "core/qx_logger.h"

#include "core/history_file.h"
#include "status/csv_row.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "util/day_number.h"
#include "util/debug_capture.h"

#include <boost/algorithm/string/replace.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The log is named after model and serial number, joined by an underscore; these are the ones the
// Barefoot sample has by default.
const wchar_t kBarefootLog[] = L"IDX SSD 64GB_SN0123456789.csv";

// Gives the line a log holds for the default sample with this time and average count. It serves
// both as file content to read back and as the expected result, so the two agree on the format by
// construction. The sample's maximum count follows the average, 50 above it.
std::string Row(const char* time, std::uint32_t average)
{
    return Barefoot(time, average)->ToCSV() + "\r\n";
}

// The time and count given here have no influence on the checks: only the header text of the
// snapshot is used. It takes up two lines of the file.
std::string BarefootHeader()
{
    return FileLines(Barefoot("2009-Jan-01 00:00:00", 0)->CSVHeader());
}

// Gives each test an empty folder, a running trace capture and a logger that has not been updated
// yet. Tests that need a second start of the program, or another folder, make further loggers of
// their own.
class LoggerTest : public testing::Test {
protected:
    std::filesystem::path LogFile() const { return folder_.File(kBarefootLog); }

    // How the trace lines that start with prefix read, in order.
    std::vector<std::string> Traces(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& text : capture_.Texts()) {
            // A text shorter than the prefix simply compares unequal, so no length check is
            // needed.
            if (text.compare(0, prefix.size(), prefix) == 0) {
                lines.push_back(text);
            }
        }
        return lines;
    }

    // Reduces the time points of a drive to their day numbers, so that a whole history can be
    // compared in one line. Rows at midnight give whole numbers: 2009-Jan-05 is 370.
    std::vector<double> Days(std::size_t drive = 0) const
    {
        std::vector<double> days;
        for (const HistoryTimePoint& point : logger_.TimePoints(drive)) {
            days.push_back(point.dayNumber);
        }
        return days;
    }

    // The order of these members matters: logger_ is built from folder_, so the folder must come
    // first. Destruction runs the other way, so the logger is gone before the capture ends and the
    // folder is destroyed.
    TempFolder folder_;
    ScopedDebugCapture capture_;
    CQXLogger logger_{folder_.Wide()};
};

// Walks a drive without a log through four notifications: the first writes the header, the second
// a row in any case, the third nothing and the fourth a row because the count moved.
TEST_F(LoggerTest, NewDriveGetsTheHeaderThenAFirstRowThenOnlyChanges)
{
    const QXStatusPtr first = Barefoot("2009-Jan-05 10:00:00", 100);
    logger_.UpdateFrom({first});
    EXPECT_TRUE(logger_.IsInitialised());
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader()) << "the first notification writes no row";
    EXPECT_THAT(Traces("LastStatus: "), ElementsAre("LastStatus: " + first->ToCSV() + "\n"));
    EXPECT_EQ(logger_.LogPath(0), folder_.File(kBarefootLog).wstring());

    logger_.UpdateFrom({Barefoot("2009-Jan-05 10:03:00", 100)});
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader() + Row("2009-Jan-05 10:03:00", 100))
        << "a drive without history logs even an unchanged snapshot";

    // Power-on hours and total sectors written alone are no reason for a row, so 10:06 is missing
    // from the file expected below although both figures differ from the sample's.
    CIDXStatus hoursOnly = BarefootRaw("2009-Jan-05 10:06:00", 100);
    hoursOnly.SetPowerOnHours(1001);
    hoursOnly.SetTotalSectorsWritten(999999999);
    logger_.UpdateFrom({Snapshot(hoursOnly)});
    logger_.UpdateFrom({Barefoot("2009-Jan-05 10:09:00", 101)});
    EXPECT_EQ(ReadBytes(LogFile()),
              BarefootHeader() + Row("2009-Jan-05 10:03:00", 100) + Row("2009-Jan-05 10:09:00", 101));
    // The list in memory grows with the rows written, not with the notifications: four calls, two
    // points.
    ASSERT_EQ(logger_.TimePoints(0).size(), 2u);
    EXPECT_EQ(logger_.TimePoints(0)[1].time, Time("2009-Jan-05 10:09:00"));
    EXPECT_EQ(logger_.TimePoints(0)[1].dayNumber, DayNumber(Time("2009-Jan-05 10:09:00")));
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(100, 101));
    EXPECT_THAT(logger_.MaximumEraseCounts(0), ElementsAre(150, 151));
    EXPECT_EQ(logger_.PreviousStatuses()[0]->ToCSV(), Barefoot("2009-Jan-05 10:09:00", 101)->ToCSV());
}

// Mixes good rows with lines that must be skipped, and checks that reading goes on after each of
// them.
TEST_F(LoggerTest, ReadsTheHistoryBackSkippingWhatDoesNotParse)
{
    // Only 10, 12, 13 and 15 survive. The row of 11 goes back from day 370 to 368, the row of 14
    // is cut to 60 characters, and the last line has too few fields. The binary line needs its
    // length of 7 spelled out, because a string built from the literal alone would end at the zero
    // byte.
    WriteBytes(LogFile(), BarefootHeader() + Row("2009-Jan-05 00:00:00", 10) + "garbage\r\n" +
                              Row("2009-Jan-03 00:00:00", 11) + std::string("\x01\xff\x00,\x7f\r\n", 7) +
                              Row("2009-Jan-06 00:00:00", 12) + "\r\n" + "\n" + Row("2009-Jan-06 00:00:00", 13) +
                              Barefoot("2009-Jan-07 00:00:00", 14)->ToCSV().substr(0, 60) + "\r\n" +
                              "2009-Jan-08 00:00:00,1x,2,3\n" + Row("2009-Jan-09 00:00:00", 15) +
                              "2009-Jan-10 00:00:00,777,888\r\n");
    logger_.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 20)});

    EXPECT_EQ(Days(), (std::vector<double>{370, 371, 371, 374})) << "two rows at the same time both load";
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(10, 12, 13, 15));
    // The refused row does not become the time to compare with: the trace names 370 as the old
    // day, and the next rows at 371 are accepted.
    EXPECT_THAT(Traces("LogFile Time Broken!"), ElementsAre("LogFile Time Broken! old= 370 now= 368\n"));
    EXPECT_THAT(Traces("ReadLog pushback: "),
                ElementsAre("ReadLog pushback: " + Barefoot("2009-Jan-05 00:00:00", 10)->ToCSV() + "\n",
                            "ReadLog pushback: " + Barefoot("2009-Jan-06 00:00:00", 12)->ToCSV() + "\n",
                            "ReadLog pushback: " + Barefoot("2009-Jan-06 00:00:00", 13)->ToCSV() + "\n",
                            "ReadLog pushback: " + Barefoot("2009-Jan-09 00:00:00", 15)->ToCSV() + "\n"));
    // The clone keeps what the last, rejected row stored.
    const std::string last = logger_.PreviousStatuses()[0]->ToCSV();
    // The last line supplies just the time, 777 and 888; the 7 and 0 behind them were in the
    // status before that line was read.
    EXPECT_EQ(last.substr(0, 32), "2009-Jan-10 00:00:00,777,888,7,0");
    EXPECT_THAT(Traces("LastStatus: "), ElementsAre("LastStatus: " + last + "\n"));
}

TEST_F(LoggerTest, AHugeLineIsSkippedWithoutFillingTheMemory)
{
    // The long line starts as a complete row with the count 11 and goes on with four mebibytes of
    // commas, so it must be refused as a whole and not accepted for its good beginning. The row
    // after the two long lines shows that reading finds the next line start again.
    WriteBytes(LogFile(), BarefootHeader() + Row("2009-Jan-05 00:00:00", 10) +
                              Barefoot("2009-Jan-06 00:00:00", 11)->ToCSV() + std::string(4 << 20, ',') + "7\r\n" +
                              std::string(1 << 20, '\xff') + "\r\n" + Row("2009-Jan-07 00:00:00", 12));
    logger_.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 20)});
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(10, 12));
}

// The lists take room once for the rows the file holds, and give back what lines that are no
// rows made them take.
TEST_F(LoggerTest, PointListsTakeRoomForTheRowsTheFileHolds)
{
    // All 3000 rows have the same length, as the count stays at 100 and the time text has a fixed
    // width. Room worked out from the length of the first row therefore fits closely, and the
    // limit of 3030 below leaves one percent for the difference.
    std::string rows = BarefootHeader();
    const boost::posix_time::ptime start = Time("2009-Jan-05 00:00:00");
    for (int i = 0; i < 3000; ++i) {
        rows += Barefoot(TimeFieldText(start + boost::posix_time::minutes(3 * i)).c_str(), 100)->ToCSV() + "\r\n";
    }
    WriteBytes(LogFile(), rows);
    logger_.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 20)});
    ASSERT_EQ(logger_.TimePoints(0).size(), 3000u);
    EXPECT_LT(logger_.TimePoints(0).capacity(), 3030u) << "the rows are all as long as the first";
    EXPECT_GE(logger_.AverageEraseCounts(0).capacity(), 3000u);

    // Building a logger reads nothing yet: the file is replaced after this line, and the first
    // UpdateFrom finds the new content.
    CQXLogger garbled(folder_.Wide());
    std::string lines = BarefootHeader() + Row("2009-Jan-05 00:00:00", 10);
    for (int i = 0; i < 2000; ++i) {
        lines += std::string(200, 'x') + "\r\n";  // room for 3,000 rows like the first
    }
    WriteBytes(LogFile(), lines);
    garbled.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 20)});
    ASSERT_EQ(garbled.TimePoints(0).size(), 1u);
    // The 2000 lines of filler made the file look like thousands of rows, yet one row was loaded;
    // a capacity under 300 shows that the surplus was given back after reading.
    EXPECT_LT(garbled.TimePoints(0).capacity(), 300u);
    EXPECT_LT(garbled.MaximumEraseCounts(0).capacity(), 300u);
}

// The header is skipped by position and not by its text. A file that has only the header gives no
// points and gets no second header, while one without a header loses its first two rows, 1 and 2,
// and keeps 3.
TEST_F(LoggerTest, HeaderOnlyOrHeaderlessFiles)
{
    WriteBytes(LogFile(), BarefootHeader());
    logger_.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 20)});
    EXPECT_TRUE(logger_.TimePoints(0).empty());
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader());

    TempFolder other;
    WriteBytes(other.File(kBarefootLog),
               Row("2009-Jan-01 00:00:00", 1) + Row("2009-Jan-02 00:00:00", 2) + Row("2009-Jan-03 00:00:00", 3));
    CQXLogger headerless(other.Wide());
    headerless.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 20)});
    EXPECT_THAT(headerless.AverageEraseCounts(0), ElementsAre(3)) << "the first two lines are taken as the header";
}

// One state in which a log may be found, and what opening it must make of it. The dropped text is
// the end of the trace line, from the byte count on.
struct TailCase {
    const char* name;
    std::string file;
    std::string kept;     // the file once the log is open
    std::size_t rows;     // read back from it
    std::string dropped;  // the trace's account of what was cut, empty when nothing was
};

// A last line without its line end was never finished: it is no row (a number cut short would
// otherwise become the alert baseline), and it is cut away so that the next row has a line of its
// own. What lacks only the line feed is a whole row; a torn header is written again.
TEST_F(LoggerTest, AnUnfinishedLastLineIsCutAwayAndReadBackAsNoRow)
{
    // The last column gets a number of several digits on purpose. Cutting two characters turns
    // 9895303 into 98953, which still reads as a number, so only the missing line end tells that
    // the row is not whole.
    CIDXStatus raw = BarefootRaw("2009-Jan-05 00:00:00", 11);
    raw.SetTotalWriteCommands(9895303);
    const std::string whole = Snapshot(raw)->ToCSV();
    // Makes sure the number really stands at the end of the row; if a column were added after it,
    // the cut would no longer fall inside this number.
    ASSERT_EQ(whole.substr(whole.size() - 8), ",9895303");
    const std::string first = Row("2009-Jan-04 00:00:00", 10);
    const std::string header = BarefootHeader();
    // The trace shows unprintable bytes as escapes and at most 512 characters of text, followed by
    // dots, while the byte count stays the full one. A lone carriage return gets just its line
    // feed, with nothing dropped. A torn header costs the whole file, including its complete first
    // line, so the count there is the header's size less 9.
    const TailCase cases[] = {
        {"row cut inside a number", header + first + whole.substr(0, whole.size() - 2), header + first, 1,
         "Bytes= " + std::to_string(whole.size() - 2) + " Text= " + whole.substr(0, whole.size() - 2)},
        {"zeros of a power cut", header + first + std::string(3, '\0'), header + first, 1,
         "Bytes= 3 Text= \\x00\\x00\\x00"},
        {"a tail of several blocks", header + first + std::string(9000, 'x'), header + first, 1,
         "Bytes= 9000 Text= " + std::string(512, 'x') + "..."},
        {"half a line end", header + first + whole + "\r", header + first + whole + "\r\n", 2, ""},
        {"line feed", header + first + whole + "\n", header + first + whole + "\n", 2, ""},
        {"carriage return and line feed", header + first + whole + "\r\n", header + first + whole + "\r\n", 2, ""},
        {"header cut short", header.substr(0, header.size() - 9), header, 0,
         "Bytes= " + std::to_string(header.size() - 9) + " Text= " +
             boost::replace_all_copy(header.substr(0, header.size() - 9), "\r\n", "\\x0D\\x0A")},
    };
    // Each case has its own folder and loggers, but the capture belongs to the fixture and would
    // still hold the traces of the case before, so it is cleared.
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path file = folder.File(kBarefootLog);
        WriteBytes(file, c.file);
        capture_.Clear();
        {
            // The inner block ends this logger before the next one reads the file, as a restart of
            // the program would.
            CQXLogger logger(folder.Wide());
            logger.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10)});
            EXPECT_EQ(ReadBytes(file), c.kept);
            EXPECT_EQ(logger.TimePoints(0).size(), c.rows);
            if (c.rows == 1) {
                EXPECT_EQ(logger.PreviousStatuses()[0]->ToCSV() + "\r\n", first) << "the baseline is the last whole row";
            }
            if (c.dropped.empty()) {
                EXPECT_THAT(Traces("LogFile Unfinished"), testing::IsEmpty());
            } else {
                EXPECT_THAT(Traces("LogFile Unfinished"),
                            ElementsAre("LogFile Unfinished Line Cut! " + file.string() + " " + c.dropped + "\n"));
            }
            // Later than every row kept and with another count, so it is logged in all the cases,
            // whether as the first row or as a change.
            logger.UpdateFrom({Barefoot("2009-Jan-06 00:00:00", 12)});
        }
        CQXLogger reader(folder.Wide());
        // This logger's first notification adds no row, so the count below is what the file holds:
        // the rows kept plus the one appended, for instance 1 + 1 for the row cut inside a number.
        reader.UpdateFrom({Barefoot("2009-Jan-07 00:00:00", 12)});
        EXPECT_EQ(reader.AverageEraseCounts(0).size(), c.rows + 1);
        EXPECT_EQ(reader.AverageEraseCounts(0).back(), 12u) << "the next row has a line of its own";
    }
}

// A file of no bytes is treated like a missing one, where a file with a complete header is left as
// it is.
TEST_F(LoggerTest, AnEmptyFileGetsTheHeader)
{
    WriteBytes(LogFile(), "");
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10)});
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader());
}

// A changed drive whose time lies before its last row raises an exception out of UpdateFrom.
// Neither the file nor the list in memory takes the row, so the change is still pending and is
// logged once the clock has caught up.
TEST_F(LoggerTest, ClockSetBackRaisesOnChangesUntilItPassesTheLastRow)
{
    WriteBytes(LogFile(), BarefootHeader() + Row("2009-Jan-06 00:00:00", 10));
    // Stands second in the list, so that it shows what happens to the drives behind the one that
    // raises.
    const QXStatusPtr other = Barefoot("2009-Jan-01 00:00:00", 1, "Other", "2");
    logger_.UpdateFrom({Barefoot("2009-Jan-06 00:00:00", 10), other});
    const std::string before = ReadBytes(LogFile());

    // This is also the second notification for the other drive, which gets its first row here; its
    // file is therefore read afterwards for the comparison.
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10), other});  // unchanged: no check
    const std::string otherBefore = ReadBytes(folder_.File(L"Other_2.csv"));
    try {
        // Both drives have changed, but the first one's exception ends the call before the second
        // is reached.
        logger_.UpdateFrom({Barefoot("2009-Jan-05 00:03:00", 11), Barefoot("2009-Jan-01 00:03:00", 2, "Other", "2")});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Clock Broken! Current Time = 2009-Jan-05 00:03:00 Last Time = 2009-Jan-06 00:00:00\n");
    }
    EXPECT_EQ(ReadBytes(LogFile()), before);
    EXPECT_EQ(ReadBytes(folder_.File(L"Other_2.csv")), otherBefore)
        << "the drives after the broken one wait for the next update";
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(10));

    // One second before the last row is still too early; the call after it, at exactly the same
    // time, goes through.
    EXPECT_THROW(logger_.UpdateFrom({Barefoot("2009-Jan-05 23:59:59", 11), other}), std::runtime_error);
    logger_.UpdateFrom({Barefoot("2009-Jan-06 00:00:00", 11), other});
    EXPECT_EQ(ReadBytes(LogFile()), before + Row("2009-Jan-06 00:00:00", 11)) << "the same time is not earlier";
}

// A JMF drive without a CSV log takes over the rows of its old log: they are written to the new
// file behind the header and loaded into memory as well. Lines that do not parse are traced and
// left out.
TEST_F(LoggerTest, ConvertsAJmfOldLogOnce)
{
    const std::filesystem::path oldLog = folder_.File(L"JMF SSD 64GB_JM0001.log");
    const std::string oldLines =
        "2009-Jan-01 10:00:00 5 100 200 16000 256 0 3 10 0 255 1 2\r\n"
        "2009-Jan-02 10:00:00  5\t100 200 16000 256 9 3 10 0 255 1 2\r\n"
        "2009-Jan-03 10:00:00 6 101 200 16000 256 0 3 266 1 2 7 8\r\n"
        "garbage\r\n";
    WriteBytes(oldLog, oldLines);
    const QXStatusPtr drive = Jmf("2010-Jan-01 00:00:00", 300);
    logger_.UpdateFrom({drive});

    // The fields change places on the way. After the time, the first five stay, the sixth is
    // dropped, the seventh follows, then the last two, then the eighth to the tenth. In the third
    // line the eighth field, 266, arrives as 10, which is 266 - 256.
    const std::string row1 = "2009-Jan-01 10:00:00,5,100,200,16000,256,3,1,2,10,0,255";
    const std::string row3 = "2009-Jan-03 10:00:00,6,101,200,16000,256,3,7,8,10,1,2";
    EXPECT_EQ(ReadBytes(folder_.File(L"JMF SSD 64GB_JM0001.csv")),
              FileLines(drive->CSVHeader()) + row1 + "\r\n" + row3 + "\r\n");
    EXPECT_EQ(ReadBytes(oldLog), oldLines) << "the old log is never changed";
    const std::vector<std::string> expected{"read from old\n", "1 1\n",        "Old Log Found!\n", row1 + "\n",
                                            "Read Failed!\n",  row3 + "\n", "Read Failed!\n"};
    // Guards the range of seven taken below. Only the beginning is compared, because more traces
    // follow once the new log is read back.
    ASSERT_GE(capture_.Texts().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(capture_.Texts().begin(), capture_.Texts().begin() + 7), expected);
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(100, 101));
}

// The two figures traced after "read from old" tell whether an old log is there and whether the
// drive is of the kind that can be converted: 1 0 for the Barefoot drive with a file, 0 1 for the
// JMF drive without one. Conversion needs both.
TEST_F(LoggerTest, BarefootOldLogIsIgnoredAndNoOldLogIsTraced)
{
    WriteBytes(folder_.File(L"IDX SSD 64GB_SN0123456789.log"), "2009-Jan-01 10:00:00 5 100 200 1 1 0 3 1 1 1 1 1\r\n");
    const QXStatusPtr barefoot = Barefoot("2010-Jan-01 00:00:00", 300);
    const QXStatusPtr jmf = Jmf("2010-Jan-01 00:00:00", 300);
    logger_.UpdateFrom({barefoot, jmf});
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader());
    EXPECT_THAT(Traces("read from old"), ElementsAre("read from old\n", "read from old\n"));
    EXPECT_EQ(capture_.Texts()[1], "1 0\n");
    EXPECT_THAT(capture_.Texts(), testing::Contains("0 1\n"));
    EXPECT_TRUE(Traces("Old Log Found!").empty());
}

// An estimation is kept per drive and per kind of count until it is invalidated or a new row is
// logged. Changing the limit type alone does not renew it, so a caller has to call
// InvalidateEstimations afterwards.
TEST_F(LoggerTest, EstimationsAreCachedUntilStale)
{
    std::string rows;
    // Six points ten days apart, each ten counts higher, lie on a straight line: count = day -
    // 400, as 500 gives 100 and 550 gives 150. The rated 10000 is then reached on day 10400. The
    // maximum counts lie 50 higher, hence the intercept of -350.
    for (int day = 0; day < 6; ++day) {
        const auto time = DateTimeOfDayNumber(500 + day * 10);
        rows += Barefoot(boost::posix_time::to_simple_string(time).c_str(), 100 + day * 10)->ToCSV() + "\r\n";
    }
    WriteBytes(LogFile(), BarefootHeader() + rows);
    logger_.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 150)});
    logger_.Estimation().SetLimitType(kLimitAllData);

    const EstimationView average = logger_.GetEstimation(0, false);
    EXPECT_DOUBLE_EQ(average.result.slope, 1);
    EXPECT_DOUBLE_EQ(average.result.intercept, -400);
    EXPECT_EQ(average.result.tecDate, DateTimeOfDayNumber(10400)) << "the drive's rated count of 10000";
    EXPECT_THAT(average.flags, ElementsAre(1, 2, 2, 2, 2, 2));
    const EstimationView maximum = logger_.GetEstimation(0, true);
    EXPECT_DOUBLE_EQ(maximum.result.intercept, -350);

    // With this limit type the history yields no estimation, which makes it visible whether a
    // result is the kept one or a new one.
    logger_.Estimation().SetLimitType(3);
    EXPECT_TRUE(logger_.GetEstimation(0, false).result.IsAvailable()) << "cached";
    logger_.InvalidateEstimations();
    EXPECT_FALSE(logger_.GetEstimation(0, false).result.IsAvailable());
    EXPECT_THAT(logger_.GetEstimation(0, true).flags, ElementsAre(1, 1, 1, 1, 1, 1));

    logger_.Estimation().SetLimitType(kLimitAllData);
    // The count goes from 150 to 160, so a row is logged. InvalidateEstimations is not called
    // here: the seventh flag can only come from the logger renewing the estimation itself.
    logger_.UpdateFrom({Barefoot("2010-Jan-01 00:00:00", 160)});
    EXPECT_EQ(logger_.GetEstimation(0, false).flags.size(), 7u) << "a logged row makes it stale";
    // An index without a drive gives an empty result and raises nothing.
    EXPECT_FALSE(logger_.GetEstimation(5, false).result.IsAvailable());
    EXPECT_TRUE(logger_.GetEstimation(5, true).flags.empty());
}

TEST_F(LoggerTest, AnUnwritableLogKeepsItsRowsUntilItOpens)
{
    // A directory with the name of the log makes every attempt to open the file fail until it is
    // removed.
    std::filesystem::create_directory(LogFile());
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10)});
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:03:00", 10)});
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:06:00", 11)});
    EXPECT_EQ(logger_.UnwrittenRows(0), 2u);
    const std::string path = std::filesystem::path(logger_.LogPath(0)).string();
    // Each notification tries to open the file again, and the row it adds is already counted in
    // its trace: 0, then 1, then 2 rows waiting.
    EXPECT_THAT(Traces("LogFile Open Failed! "),
                ElementsAre("LogFile Open Failed! " + path + " Unwritten Rows= 0\n",
                            "LogFile Open Failed! " + path + " Unwritten Rows= 1\n",
                            "LogFile Open Failed! " + path + " Unwritten Rows= 2\n"));
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(10, 11)) << "the history in memory goes on";

    std::filesystem::remove(LogFile());
    // The count is unchanged, so this call adds no row of its own. It still opens the file and
    // writes the header and the two waiting rows in their order.
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:09:00", 11)});
    EXPECT_EQ(logger_.UnwrittenRows(0), 0u);
    EXPECT_EQ(ReadBytes(LogFile()),
              BarefootHeader() + Row("2009-Jan-05 00:03:00", 10) + Row("2009-Jan-05 00:06:00", 11));
}

// A drive is known by its place in the list, so an empty pointer holds its place and the drives
// behind it keep their index. It gets no file, which is why two files are counted for three
// places.
TEST_F(LoggerTest, DrivesAreKeptByIndex)
{
    const QXStatusPtr jmf = Jmf("2009-Jan-05 00:00:00", 5);
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10), QXStatusPtr(), jmf});
    EXPECT_EQ(logger_.DriveCount(), 3u);
    EXPECT_FALSE(logger_.PreviousStatuses()[1]);
    EXPECT_EQ(folder_.Count(), 2u);
    // The caller's snapshot is not kept; the logger compares later ones with a copy of its own.
    EXPECT_NE(logger_.PreviousStatuses()[2].get(), jmf.get()) << "a clone";
    EXPECT_EQ(logger_.PreviousStatuses()[2]->ToCSV(), jmf->ToCSV());

    // A shorter list later: the drives present are handled. A longer one: the drive found since
    // gets its history read and its log opened, and its first row at the notification after.
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:03:00", 10)});
    const QXStatusPtr fourth = Barefoot("2009-Jan-05 00:06:00", 1, "Fourth", "4");
    // The second place was empty when it was first listed, so the snapshot that appears there now
    // gets no points and no log; the folder ends with three files for four places. The JMF drive,
    // left out of the call before, gets its first row here.
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:06:00", 11), Barefoot("2009-Jan-05 00:06:00", 1), jmf, fourth});
    EXPECT_THAT(logger_.AverageEraseCounts(0), ElementsAre(10, 11));
    EXPECT_TRUE(logger_.TimePoints(1).empty());
    EXPECT_EQ(logger_.TimePoints(2).size(), 1u);
    ASSERT_EQ(logger_.DriveCount(), 4u);
    EXPECT_TRUE(logger_.TimePoints(3).empty());
    EXPECT_EQ(ReadBytes(folder_.File(L"Fourth_4.csv")), FileLines(fourth->CSVHeader()));
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:09:00", 11), QXStatusPtr(), jmf, fourth});
    EXPECT_EQ(ReadBytes(folder_.File(L"Fourth_4.csv")), FileLines(fourth->CSVHeader()) + fourth->ToCSV() + "\r\n");
    EXPECT_EQ(folder_.Count(), 3u);
}

// An empty list completes the initialisation too. A drive that comes later is handled like any new
// one: header first, no row yet.
TEST_F(LoggerTest, NoDrivesNoFilesUntilADriveIsFound)
{
    logger_.UpdateFrom({});
    EXPECT_TRUE(logger_.IsInitialised());
    EXPECT_EQ(folder_.Count(), 0u);
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:00:00", 10)});
    EXPECT_EQ(logger_.DriveCount(), 1u);
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader());
}

// The first of two drives with one name keeps the plain name (and an existing log); the second
// gets its drive number in it, also when the names differ only in case.
TEST_F(LoggerTest, ASecondDriveOfATakenNameGetsItsDriveNumber)
{
    // The serial number is empty, so the name ends in its underscore. The drive number is added
    // behind another one, which gives SAME__4 with two underscores.
    WriteBytes(folder_.File(L"SAME_.csv"), BarefootHeader() + Row("2009-Jan-04 00:00:00", 7));
    CIDXStatus first = BarefootRaw("2009-Jan-05 00:00:00", 10, "SAME", "");
    CIDXStatus second = first;
    second.SetDriveNumber(4);
    CIDXStatus third = first;
    third.SetDriveNumber(7);
    // The third name keeps its own spelling but counts as taken, because on a file system that
    // ignores case both names would mean one file.
    third.SetModel("same");
    logger_.UpdateFrom({Snapshot(first), Snapshot(second), Snapshot(third)});
    EXPECT_EQ(logger_.LogPath(0), JoinPath(folder_.Wide(), L"SAME_.csv"));
    EXPECT_EQ(logger_.LogPath(1), JoinPath(folder_.Wide(), L"SAME__4.csv"));
    EXPECT_EQ(logger_.LogPath(2), JoinPath(folder_.Wide(), L"same__7.csv"));
    EXPECT_EQ(logger_.TimePoints(0).size(), 1u);
    EXPECT_TRUE(logger_.TimePoints(1).empty()) << "the first drive's rows stay its own";

    // A drive found later whose name is taken, by a drive found first or by a later one's.
    CIDXStatus later = first;
    // Both SAME_ and SAME__4 are in use by now, so the drive number is added once more and the
    // name becomes SAME__4_4.
    later.SetDriveNumber(4);
    logger_.UpdateFrom({Snapshot(first), Snapshot(second), Snapshot(third), Snapshot(later)});
    EXPECT_EQ(logger_.LogPath(3), JoinPath(folder_.Wide(), L"SAME__4_4.csv"));
}

// A snapshot without a time of reading gives no row, not even at the second notification, when a
// new drive would get its first one. The log is open by then, so the first real reading is logged
// at once.
TEST_F(LoggerTest, ADriveNeverReadLogsNothing)
{
    CIDXStatus unread = BarefootRaw("2009-Jan-05 00:00:00", 10);
    unread.SetTimeOfReading(boost::posix_time::ptime(boost::posix_time::not_a_date_time));
    logger_.UpdateFrom({Snapshot(unread)});
    logger_.UpdateFrom({Snapshot(unread)});
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader());
    logger_.UpdateFrom({Barefoot("2009-Jan-05 00:03:00", 10)});
    EXPECT_EQ(ReadBytes(LogFile()), BarefootHeader() + Row("2009-Jan-05 00:03:00", 10));
}

}  // namespace

namespace {

// The command-line report reads the histories for the estimation and leaves every file as it
// was: an unfinished line stays, a changed drive writes no row, a new drive gets no log, and an
// old JMicron log is not converted.
TEST(ReadOnlyLogger, ReadsEveryHistoryAndWritesNothing)
{
    TempFolder folder;
    const std::filesystem::path log = folder.File(kBarefootLog);
    // The last line is cut inside its time. A logger with write access would remove it on opening;
    // here it must still be in the file at the end.
    const std::string file = BarefootHeader() + Row("2009-Jan-04 00:00:00", 10) + Row("2009-Jan-05 00:00:00", 11) +
                             "2009-Jan-06 00:0";
    WriteBytes(log, file);
    const std::filesystem::path oldLog = folder.File(L"JMF SSD 64GB_JM0001.log");
    WriteBytes(oldLog, "2009-Jan-01 10:00:00 5 100 200 16000 256 0 3 10 0 255 1 2\r\n");

    CQXLogger reader(folder.Wide(), LogAccess::ReadOnly);
    reader.UpdateFrom({Barefoot("2009-Jan-07 00:00:00", 12), Jmf("2010-Jan-01 00:00:00", 300)});
    // The first notification would add no row in any case. It takes this second one, with changed
    // counts for both drives, to show that nothing is appended, neither to the files nor to the
    // list in memory.
    reader.UpdateFrom({Barefoot("2009-Jan-08 00:00:00", 13), Jmf("2010-Jan-02 00:00:00", 301)});
    EXPECT_THAT(reader.AverageEraseCounts(0), ElementsAre(10, 11)) << "the history as the file holds it";
    EXPECT_EQ(ReadBytes(log), file);
    EXPECT_EQ(folder.Count(), 2u) << "no log for the new drive, no conversion";
    EXPECT_EQ(reader.GetEstimation(0, false).flags.size(), 2u);
}

}  // namespace
