// The snapshots of the standard-wear SATA and NVMe families: history rows, change texts and the
// rated life they are fitted against.
#include "status/estimation_settings.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "tests/support/further_family_samples.h"

#include <gtest/gtest.h>

namespace {

// A value the drive does not report is 0 in the history row, whose format has no empty field;
// a model that reports no wear figure has no point to plot.
TEST(SATAWearSnapshot, ValuesTheDriveDoesNotReport)
{
    const CSATAWearStatus intel = Intel();
    EXPECT_EQ(intel.Temperature(), 0u);
    EXPECT_EQ(intel.ReallocatedSectors(), 0u);
    EXPECT_FALSE(Trion().HasEraseCounts());
}

// The reading of 97 in the sample means 3 percent used, kept as 300 hundredths. 230 is no
// percentage, so the reading is marked invalid while the 300 stays in place, and the rated count
// remains 10000, which is 100 percent in the same unit.
TEST(SATAWearSnapshot, AWearValueOutsideAPercentKeepsTheFittedLife)
{
    CSATAWearStatus status = Samsung();
    status.SetWearNormalized(230);  // seen on real drives
    EXPECT_FALSE(status.LifeUsedValid());
    EXPECT_EQ(status.LifeUsedHundredths(), 300u);  // the last valid figure: no new point to fit
    EXPECT_EQ(status.AverageEraseCount(), 300u);
    EXPECT_EQ(CQXSATAWearStatus(status).RatedEraseCount(EstimationSettings()), 10000);
}

TEST(SATAWearSnapshot, HistoryRowRoundTripAndShortRow)
{
    const CQXSATAWearStatus written(Samsung());
    const std::string row = written.ToCSV();
    EXPECT_EQ(row, "2026-Dec-24 13:45:12,177,97,38,300,0,17012,1540,33,0,0,0,23849129472,0");
    const std::string header = written.CSVHeader();
    EXPECT_EQ(header.substr(0, header.find('\n')), "Standard Wear SATA QXMonitor Log v1.0");

    CSATAWearStatus blank = Samsung();
    // Empties the readings but keeps the drive's identity, which the row does not carry. Whatever
    // matches afterwards must have come from the row.
    blank.SetValues(StandardWearValues());
    blank.SetLifeUsedHundredths(0);
    CQXSATAWearStatus read(blank);
    ASSERT_TRUE(read.ReadFromCSV(row));
    EXPECT_EQ(read.ToCSV(), row);
    EXPECT_TRUE(read.Status().LifeUsedValid());
    EXPECT_FALSE(read.IsChanged(written));

    CQXSATAWearStatus shortRow(blank);
    // A row that ends early is refused, yet the fields before its end are already stored, here the
    // 5. False therefore does not mean that the object is unchanged.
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
    // Only the names asked for are reported: the hours moved as well but get no line, and a name
    // without a change adds nothing. With no line left, even the drive heading is dropped.
    EXPECT_EQ(current.ChangeText(old, {"Reallocated Sectors", "Media Errors"}),
              "Drive #4 (Samsung SSD 840 EVO 120GB)\nReallocated Sectors Changed. Old:0 Current:1\n");
    EXPECT_EQ(current.ChangeText(old, {"Life Used"}), "");
    const CQXNVMeStatus other(NVMe(3));
    // A snapshot of another family counts as changed, but there are no values to set side by side,
    // so the text is empty.
    EXPECT_TRUE(current.IsChanged(other));
    EXPECT_EQ(current.ChangeText(other, {"Reallocated Sectors"}), "");

    CSATAWearStatus hoursOnly = Samsung();
    hoursOnly.SetPowerOnHours(17100);
    // Power-on hours alone, 17012 to 17100, do not make a change.
    EXPECT_FALSE(CQXSATAWearStatus(hoursOnly).IsChanged(old));
}

TEST(NVMeSnapshot, HistoryRowRoundTripAndChanges)
{
    const CQXNVMeStatus written(NVMe(112));
    const std::string row = written.ToCSV();
    EXPECT_EQ(row, "2026-Dec-24 13:45:12,1,311,96,10,112,11200,27468129,31250000,842,7310,37,1,5");
    // Starts from 0 percent so that the 112 and the 11200 can only come from the row.
    CQXNVMeStatus read(NVMe(0));
    ASSERT_TRUE(read.ReadFromCSV(row));
    EXPECT_EQ(read.ToCSV(), row);
    EXPECT_EQ(read.Status().AverageEraseCount(), 11200u);  // past the rated 10000: fitted as read
    EXPECT_EQ(read.RatedEraseCount(EstimationSettings()), 10000);

    CNVMeStatus spare = NVMe(112);
    nvme::HealthValues health = spare.Health();
    health[nvme::kAvailableSpare] = {90, 0};
    health[nvme::kMediaErrors] = {2, 0};
    spare.SetHealth(health);
    const CQXNVMeStatus current(spare);
    // Both the spare and the media errors differ by now; each call lists just the one it names.
    // The critical warning is equal in both snapshots and gives no line.
    EXPECT_EQ(current.ChangeText(written, {"Available Spare"}),
              "Drive #6 (SIMDRIVE NV 512GB)\nAvailable Spare Changed. Old:96 Current:90\n");
    EXPECT_EQ(current.ChangeText(written, {"Media Errors", "Critical Warning"}),
              "Drive #6 (SIMDRIVE NV 512GB)\nMedia Errors Changed. Old:1 Current:2\n");
    EXPECT_TRUE(current.IsChanged(written));
    EXPECT_TRUE(current.IsChanged(CQXSATAWearStatus(Samsung())));
}

}  // namespace
