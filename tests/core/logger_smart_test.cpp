// The history log as the monitored drives' observer, over simulated drives.
#include "analysis/erase_count_graph_input.h"
#include "core/qx_logger.h"
#include "monitor/drive_presentation.h"
#include "status/qx_sata_wear_status.h"
#include "tests/core/qx_smart_fixture.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace {

using testing::ElementsAre;

// The first refresh after attaching creates the files with their headers alone; rows start with
// the second.
TEST_F(MonitoredDrives, LoggerReadsAtTheFirstRefreshAndAppendsEveryChange)
{
    Add(kJmfDrive);
    Add(kBarefootDrive);
    SetClockForTesting(Time("2009-Mar-01 10:00:00"));
    CQXSmart& smart = Make();
    TempFolder folder;
    CQXLogger logger(folder.Wide());
    smart.Attach(&logger);

    SetClockForTesting(Time("2009-Mar-01 10:03:00"));
    smart.Refresh();
    // The file name is the drive's model, an underscore and its serial number.
    const std::filesystem::path jmfLog = folder.File(L"SIM JMF_JMF0001.csv");
    const std::string header = FileLines(smart.Statuses()[0]->CSVHeader());
    EXPECT_EQ(ReadBytes(jmfLog), header);

    SetClockForTesting(Time("2009-Mar-01 10:06:00"));
    smart.Refresh();
    // The row must be taken before the next refresh, which replaces the values it is made from.
    const std::string row1 = smart.Statuses()[0]->ToCSV();
    SetClockForTesting(Time("2009-Mar-01 10:09:00"));
    smart.Refresh();
    const std::string row2 = smart.Statuses()[0]->ToCSV();
    EXPECT_EQ(ReadBytes(jmfLog), header + row1 + "\r\n" + row2 + "\r\n");
    EXPECT_THAT(row2, testing::StartsWith("2009-Mar-01 10:09:00,"));

    // The Barefoot drive moves only its power-on hours: one first row, then nothing.
    const std::filesystem::path barefootLog = folder.File(L"SIM BAREFOOT_SIMBF0001.csv");
    const std::string barefootHeader = FileLines(smart.Statuses()[1]->CSVHeader());
    // substr throws if the file is shorter than its header, so a missing log fails the test here.
    const std::string barefootRows = ReadBytes(barefootLog).substr(barefootHeader.size());
    EXPECT_THAT(barefootRows, testing::StartsWith("2009-Mar-01 10:06:00,"));
    EXPECT_EQ(std::count(barefootRows.begin(), barefootRows.end(), '\n'), 1);
    // Three refreshes give the JMF drive two points, as its logged counts move each time, and the
    // Barefoot drive one.
    EXPECT_EQ(logger.TimePoints(1).size(), 1u);
    EXPECT_EQ(logger.TimePoints(0).size(), 2u);
}

// A SATA drive of another controller read by the generic line of WearData.dat (231 life left),
// with its temperature and reallocated sectors; then the same drive whose table has lost 231
// and 194.
const char* const kWearDrive = R"([disk]
number = 3
size = 240057409536
[identify]
model = SIM WEAR SSD 240GB
serial = SIMWR0001
[smart]
attribute 5   flags=0x0033 current=100 worst=100 raw=2
attribute 9   flags=0x0032 current=99  worst=99  raw=812
attribute 194 flags=0x0022 current=35  worst=45  raw=35
attribute 231 flags=0x0013 current=90  worst=90  raw=0
)";
const char* const kWearDriveWithoutWear = R"([disk]
number = 3
size = 240057409536
[identify]
model = SIM WEAR SSD 240GB
serial = SIMWR0001
[smart]
attribute 9   flags=0x0032 current=99  worst=99  raw=813
)";

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Each read is decoded from nothing: a read that lacks the wear attribute (or any other) keeps
// none of the read before, in the snapshot, in its history row and in the graph, whose point of
// it draws no marker; the history read back says the same.
TEST_F(MonitoredDrives, AWearAttributeThatVanishesBetweenTwoReads)
{
    Add(kWearDrive);
    SetClockForTesting(Time("2026-Dec-01 10:00:00"));
    CQXSmart& smart = Make(true);
    ASSERT_EQ(smart.Statuses().size(), 1u);
    TempFolder folder;
    CQXLogger logger(folder.Wide());
    smart.Attach(&logger);
    smart.Refresh();  // reads the history back: none yet
    SetClockForTesting(Time("2026-Dec-01 10:03:00"));
    smart.Refresh();  // the first row

    io_.RemoveDrive(3);
    Add(kWearDriveWithoutWear);
    SetClockForTesting(Time("2026-Dec-01 10:06:00"));
    smart.Refresh();

    const auto& snapshot = dynamic_cast<const CQXSATAWearStatus&>(*smart.Statuses()[0]);
    std::ostringstream report;
    WriteDriveReport(snapshot, report, false);
    EXPECT_THAT(report.str(), testing::HasSubstr("Wear Attribute:              None\r\n"));
    EXPECT_THAT(report.str(), testing::HasSubstr("Life Used:                   Invalid\r\n"));
    EXPECT_THAT(report.str(), testing::HasSubstr("Temperature:                 Unknown\r\n"));
    EXPECT_THAT(report.str(), testing::HasSubstr("Reallocated Sectors:         Unknown\r\n"));

    // Date-Time, Wear Attribute, Wear Normalized, Wear Raw, Life Used (0.01%), Reallocated
    // Sectors, Power on Hours, Power Cycle Count, Temperature, ...
    const std::vector<std::string> lines = Split(ReadBytes(folder.File(L"SIM WEAR SSD 240GB_SIMWR0001.csv")), '\n');
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> first = Split(lines[2], ',');
    const std::vector<std::string> second = Split(lines[3], ',');
    ASSERT_GE(second.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(first.begin() + 1, first.begin() + 9),
              (std::vector<std::string>{"231", "90", "0", "1000", "2", "812", "0", "35"}));
    EXPECT_EQ(std::vector<std::string>(second.begin() + 1, second.begin() + 9),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "813", "0", "0"}));

    // The fit sees the last valid figure again (no change to fit); the graph draws no marker for it.
    EXPECT_EQ(logger.AverageEraseCounts(0), (std::vector<std::uint32_t>{1000, 1000}));
    EXPECT_EQ(logger.PointsWithoutCounts(0), std::vector<std::size_t>{1});
    const EraseCountGraphInput input = GatherGraphInput(logger, smart.Statuses(), 0, false);
    ASSERT_EQ(input.average.flags.size(), 2u);
    EXPECT_EQ(input.average.flags[0], kPointNotUsed);
    EXPECT_EQ(input.average.flags[1], kPointUnchanged);
    EXPECT_EQ(input.maximum.flags[1], kPointUnchanged);

    // Read back by a logger of the next start: the same points, the same one without counts.
    CQXLogger next(folder.Wide());
    next.UpdateFrom(smart.Statuses());
    EXPECT_EQ(next.AverageEraseCounts(0), (std::vector<std::uint32_t>{1000, 1000}));
    EXPECT_EQ(next.PointsWithoutCounts(0), std::vector<std::size_t>{1});
}

}  // namespace
