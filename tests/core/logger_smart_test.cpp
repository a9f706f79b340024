// The history log as the monitored drives' observer, over simulated drives.
#include "core/qx_logger.h"
#include "tests/core/qx_smart_fixture.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>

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

}  // namespace
