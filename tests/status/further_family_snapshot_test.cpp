// The snapshots of the standard-wear SATA and NVMe families: reports, history rows, change texts
// and the rated life they are fitted against.
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using boost::posix_time::time_from_string;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        lines.push_back(text.substr(begin, end - begin));
    }
    EXPECT_EQ(begin, text.size()) << "every line ends with CR LF";
    return lines;
}

// A Samsung 840 EVO of three years: wear 177 normalized 97 with 38 erase cycles on average. It
// reports 199 but neither 197 nor 198.
CSATAWearStatus Samsung()
{
    WearRule rule;
    rule.pattern = "Samsung SSD*";
    rule.wearIds = {177};
    rule.writes = {241, CounterUnit::Sectors};
    CSATAWearStatus status;
    status.SetRule(rule);
    status.SetDriveNumber(4);
    status.SetModel("Samsung SSD 840 EVO 120GB");
    status.SetSerialNumber("S1D5NSAF000001");
    status.SetFirmwareVersion("EXT0BB6Q");
    status.SetCapacity(120034123776);
    StandardWearValues values;
    values.wear = {177, 97, 38};
    values.lifeUsed = ComputeLifeUsed(values.wear, rule);
    values.reallocatedSectors = 0;
    values.powerOnHours = 17012;
    values.powerCycles = 1540;
    values.temperature = 33;
    values.crcErrors = 0;
    values.hostWrites = 23849129472u;
    values.hasHostWrites = true;
    values.others = {{179, 0}, {235, 61}};
    status.SetValues(values);
    status.SetTimeOfReading(time_from_string("2026-12-24 13:45:12"));
    return status;
}

CNVMeStatus NVMe(std::uint8_t percentageUsed)
{
    CNVMeStatus status;
    status.SetDriveNumber(6);
    status.SetModel("SIMDRIVE NV 512GB");
    status.SetSerialNumber("SIMNV2301A00066666");
    status.SetFirmwareVersion("3B7QCXE7");
    status.SetCapacity(512110190592);
    nvme::HealthValues health;
    health.criticalWarning = 0x01;
    health.compositeTemperature = 311;
    health.availableSpare = 96;
    health.availableSpareThreshold = 10;
    health.percentageUsed = percentageUsed;
    health.dataUnitsRead = {27468129, 0};
    health.dataUnitsWritten = {31250000, 0};
    health.powerCycles = {842, 0};
    health.powerOnHours = {7310, 0};
    health.unsafeShutdowns = {37, 0};
    health.mediaErrors = {1, 0};
    health.errorLogEntries = {5, 0};
    status.SetHealth(health);
    status.SetLifeUsedHundredths(percentageUsed * 100u);
    status.SetTimeOfReading(time_from_string("2026-12-24 13:45:12"));
    return status;
}

std::string Report(const CQXStatus& snapshot, bool hideSerial)
{
    std::ostringstream out;
    snapshot.WriteReport(out, hideSerial);
    return out.str();
}

TEST(SATAWearSnapshot, Report)
{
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
    EXPECT_EQ(Lines(Report(CQXSATAWearStatus(Samsung()), true)).size(), expected.size() - 1);
}

// A value the drive does not report is "Unknown", never 0, in the report, and 0 in the history
// row, whose format has no empty field. An Intel 335 reports no temperature, an OCZ Trion no
// wear figure to trust.
TEST(SATAWearSnapshot, ValuesTheDriveDoesNotReport)
{
    CSATAWearStatus intel = Samsung();
    StandardWearValues values = intel.Values();
    values.temperature.reset();
    values.reallocatedSectors.reset();
    intel.SetValues(values);
    const std::string report = Report(CQXSATAWearStatus(intel), false);
    EXPECT_NE(report.find("\r\nTemperature:                 Unknown\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nReallocated Sectors:         Unknown\r\n"), std::string::npos);
    EXPECT_EQ(intel.Temperature(), 0u);

    WearRule none;
    none.pattern = "OCZ-TRION1?0";
    none.source = WearSource::None;
    CSATAWearStatus trion = intel;
    trion.SetRule(none);
    values.wear = {};
    values.lifeUsed = {};
    trion.SetValues(values);
    const std::vector<std::string> lines = Lines(Report(CQXSATAWearStatus(trion), false));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[6], "Wear Attribute:              None");
    EXPECT_EQ(lines[7], "Life: not reported");
    EXPECT_FALSE(trion.HasEraseCounts());
}

TEST(SATAWearSnapshot, AWearValueOutsideAPercentIsShownAsReadAndKeepsTheFittedLife)
{
    CSATAWearStatus status = Samsung();
    status.SetWearNormalized(230);  // seen on real drives
    const std::string report = Report(CQXSATAWearStatus(status), false);
    EXPECT_NE(report.find("Wear Attribute:              177 (Normalized 230, Raw 38)\r\n"), std::string::npos);
    EXPECT_NE(report.find("Life Used:                   Invalid\r\n"), std::string::npos);
    EXPECT_FALSE(status.LifeUsedValid());
    EXPECT_EQ(status.LifeUsedHundredths(), 300u);  // the last valid figure: no new point to fit
    EXPECT_EQ(status.AverageEraseCount(), 300u);
    EXPECT_EQ(CQXSATAWearStatus(status).RatedEraseCount(), 10000);
}

TEST(SATAWearSnapshot, HistoryRowRoundTripAndShortRow)
{
    const CQXSATAWearStatus written(Samsung());
    const std::string row = written.ToCSV();
    EXPECT_EQ(row, "2026-Dec-24 13:45:12,177,97,38,300,0,17012,1540,33,0,0,0,23849129472,0");
    const std::string header = written.CSVHeader();
    EXPECT_EQ(header.substr(0, header.find('\n')), "Standard Wear SATA QXMonitor Log v1.0");

    CSATAWearStatus blank = Samsung();
    blank.SetValues(StandardWearValues());
    blank.SetLifeUsedHundredths(0);
    CQXSATAWearStatus read(blank);
    ASSERT_TRUE(read.ReadFromCSV(row));
    EXPECT_EQ(read.ToCSV(), row);
    EXPECT_TRUE(read.Status().LifeUsedValid());
    EXPECT_FALSE(read.IsChanged(written));

    CQXSATAWearStatus shortRow(blank);
    EXPECT_FALSE(shortRow.ReadFromCSV("2026-Dec-24 13:45:12,177,97,38,300,5"));
    EXPECT_EQ(shortRow.Status().ReallocatedSectors(), 5u);
    EXPECT_FALSE(shortRow.ReadFromCSV("2026-Dec-24 13:45:12,177,x"));
}

TEST(SATAWearSnapshot, ChangesByName)
{
    const CQXSATAWearStatus old(Samsung());
    CSATAWearStatus moved = Samsung();
    moved.SetReallocatedSectors(1);
    moved.SetPowerOnHours(17013);
    const CQXSATAWearStatus current(moved);
    EXPECT_TRUE(current.IsChanged(old));
    EXPECT_EQ(current.ChangeText(old, {"Reallocated Sectors", "Media Errors"}),
              "Drive #4 (Samsung SSD 840 EVO 120GB)\nReallocated Sectors Changed. Old:0 Current:1\n");
    EXPECT_EQ(current.ChangeText(old, {"Life Used"}), "");
    const CQXNVMeStatus other(NVMe(3));
    EXPECT_TRUE(current.IsChanged(other));
    EXPECT_EQ(current.ChangeText(other, {"Reallocated Sectors"}), "");

    CSATAWearStatus hoursOnly = Samsung();
    hoursOnly.SetPowerOnHours(17100);
    EXPECT_FALSE(CQXSATAWearStatus(hoursOnly).IsChanged(old));
}

TEST(NVMeSnapshot, Report)
{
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

TEST(NVMeSnapshot, HistoryRowRoundTripAndChanges)
{
    const CQXNVMeStatus written(NVMe(112));
    const std::string row = written.ToCSV();
    EXPECT_EQ(row, "2026-Dec-24 13:45:12,1,311,96,10,112,11200,27468129,31250000,842,7310,37,1,5");
    CQXNVMeStatus read(NVMe(0));
    ASSERT_TRUE(read.ReadFromCSV(row));
    EXPECT_EQ(read.ToCSV(), row);
    EXPECT_EQ(read.Status().AverageEraseCount(), 11200u);  // past the rated 10000: fitted as read
    EXPECT_EQ(read.RatedEraseCount(), 10000);

    CNVMeStatus spare = NVMe(112);
    nvme::HealthValues health = spare.Health();
    health.availableSpare = 90;
    health.mediaErrors = {2, 0};
    spare.SetHealth(health);
    const CQXNVMeStatus current(spare);
    EXPECT_EQ(current.ChangeText(written, {"Available Spare"}),
              "Drive #6 (SIMDRIVE NV 512GB)\nAvailable Spare Changed. Old:96 Current:90\n");
    EXPECT_EQ(current.ChangeText(written, {"Media Errors", "Critical Warning"}),
              "Drive #6 (SIMDRIVE NV 512GB)\nMedia Errors Changed. Old:1 Current:2\n");
    EXPECT_TRUE(current.IsChanged(written));
    EXPECT_TRUE(current.IsChanged(CQXSATAWearStatus(Samsung())));
}

}  // namespace
