/*
 * Checks the verdict JudgeDrive gives on a drive: its level and the texts of its reasons. The
 * first tests pass statuses filled in by hand, so each limit can be tried with exact numbers. The
 * later ones let a simulated drive answer the commands, so the thresholds travel from its
 * description through the drive set into the status that is judged. For these the simulated device
 * has to be in place, with its drive added, before the set is made.
 */
#include "monitor/drive_health.h"

#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "tests/support/sample_statuses.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the reasons, so a comparison with a list checks their order as well.
std::vector<std::string> Reasons(const HealthVerdict& verdict)
{
    std::vector<std::string> texts;
    for (const HealthReason& reason : verdict.reasons) {
        texts.push_back(reason.text);
    }
    return texts;
}

// The reading time is set because a status that was never read is judged Unknown. Temperatures are
// in kelvin while the reasons show Celsius: the warning limit 343 appears as 70C.
CNVMeStatus NVMe(std::uint32_t warning, std::uint32_t used, std::uint32_t kelvin)
{
    CNVMeStatus drive;
    drive.SetTimeOfReading(Time("2027-Jan-03 09:00:00"));
    drive.SetCriticalWarning(warning);
    drive.SetPercentageUsed(used);
    drive.SetCompositeTemperature(kelvin);
    drive.SetTemperatureLimits({343, 353});
    return drive;
}

TEST(DriveHealth, EachFamilyIsJudgedByWhatItReports)
{
    EXPECT_EQ(JudgeDrive(NVMe(0, 12, 313), DriveState::Answering, nullptr, {}).level, HealthLevel::Good);
    // Both findings are reported, the critical warning before the wear, and a wear above 100% is
    // shown as it is.
    const HealthVerdict worn = JudgeDrive(NVMe(0x04, 172, 313), DriveState::Answering, nullptr, {});
    EXPECT_EQ(worn.level, HealthLevel::Bad);
    EXPECT_EQ(Reasons(worn), (std::vector<std::string>{"Critical Warning: reliability degraded", "Life Used: 172%"}));
    // 345 K is 72C, above the warning limit of 343 K but below the second limit of 353 K.
    EXPECT_EQ(Reasons(JudgeDrive(NVMe(0, 12, 345), DriveState::Answering, nullptr, {})),
              std::vector<std::string>{"Temperature: 72C (warning 70C)"});
    EXPECT_EQ(JudgeDrive(NVMe(0, 12, 0), DriveState::Answering, nullptr, {}).level, HealthLevel::Good)
        << "0 K: no temperature";

    CSATAWearStatus sata;
    sata.SetTimeOfReading(Time("2027-Jan-03 09:00:00"));
    sata.SetReallocatedSectors(8);
    EXPECT_EQ(Reasons(JudgeDrive(sata, DriveState::Answering, nullptr, {})),
              std::vector<std::string>{"Reallocated Sectors: 8"});

    // The third argument is the earlier status to compare with. Compared with itself the drive
    // shows no rise and is Good, whatever its count; compared with a status that counts two blocks
    // fewer it gets a Caution.
    const CIDXStatus first = SampleIDXStatus();
    CIDXStatus later = first;
    later.SetProgramFailureBlockCount(first.ProgramFailureBlockCount() + 2);
    EXPECT_EQ(JudgeDrive(later, DriveState::Answering, &later, {}).level, HealthLevel::Good) << "as first seen";
    const HealthVerdict rose = JudgeDrive(later, DriveState::Answering, &first, {});
    EXPECT_EQ(rose.level, HealthLevel::Caution);
    ASSERT_EQ(rose.reasons.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the numbers open.
    EXPECT_EQ(rose.reasons[0].text.rfind("Program Failure Block Count: ", 0), 0u);
}

TEST(DriveHealth, ADriveThatDoesNotAnswerIsUnknown)
{
    // The values are those judged Bad above for an answering drive; without an answer they no
    // longer count.
    for (const DriveState state : {DriveState::Silent, DriveState::Replaced}) {
        EXPECT_EQ(JudgeDrive(NVMe(0x04, 172, 313), state, nullptr, {}).level, HealthLevel::Unknown);
    }
    CNVMeStatus neverRead;
    EXPECT_EQ(JudgeDrive(neverRead, DriveState::Answering, nullptr, {}).level, HealthLevel::Unknown);
}

}  // namespace

#include "core/ssd_smart.h"
#include "drive/disk_discovery.h"
#include "drive/simulation/simulated_device_io.h"
#include "tests/drive/simulated_test_support.h"

namespace {

// A JMF602 drive whose power cycle attribute sank to its threshold, as the simulated drive
// answers SMART READ THRESHOLDS; the command is sent once, when the drive is identified.
constexpr char kJmfAtThreshold[] = R"([disk]
number = 2
size = 32017047552
[identify]
model = SIM JMF
serial = JMF0001
[smart]
attribute 12 current=5 power-cycles=287
attribute 229 current=100 flash-id=ECD755B6780000
attribute 232 current=100 date=080512 channels=4 banks=2
attribute 233 current=100 ecc-fails=0
attribute 234 current=100 average=186 maximum=243
attribute 235 current=100 good=8120 system=160
[thresholds]
threshold 12 5
threshold 234 1
)";

class ThresholdsThroughTheDriveSet : public testing::Test {
protected:
    // The device pointer and the lambda both refer to this fixture's io_, so the destructor has to
    // replace them before io_ is destroyed.
    ThresholdsThroughTheDriveSet()
    {
        UseDeviceIo(&io_);
        UseDiskSource([this](std::vector<DiskInfo>& disks) {
            disks = io_.Disks();
            return true;
        });
    }
    ~ThresholdsThroughTheDriveSet() override
    {
        UseDiskSource(DiskSource());
        UseDeviceIo(nullptr);
    }

    SimulatedDeviceIo io_;
};

TEST_F(ThresholdsThroughTheDriveSet, AnAttributeAtItsThresholdMakesTheDriveBad)
{
    // The drive is added before the set is made, because the set already holds its status right
    // after creation.
    ASSERT_TRUE(io_.AddDrive(Describe(kJmfAtThreshold)));
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 1u);
    set->UpdateAll();
    const CSSDStatus& drive = *set->Statuses()[0];
    EXPECT_EQ(drive.Thresholds().State(), ThresholdsState::Valid);
    const HealthVerdict verdict = JudgeDrive(drive, DriveState::Answering, nullptr, HealthLimits());
    EXPECT_EQ(verdict.level, HealthLevel::Bad);
    // Attribute 12 stands at 5 with threshold 5, so reaching the threshold is enough. Attribute
    // 234 stands at 100 over a threshold of 1 and gives no reason.
    EXPECT_EQ(Reasons(verdict), std::vector<std::string>{"Power Cycle Count: 5 (threshold 5)"});
    // The count is taken after UpdateAll, so it also shows that an update does not ask for the
    // thresholds again.
    EXPECT_EQ(io_.Drive(2)->Count(SimulatedCommand::ReadThresholds), 1u) << "once, at identification";
    EXPECT_EQ(io_.Drive(2)->Count(SimulatedCommand::Refused), 0u);
}

TEST_F(ThresholdsThroughTheDriveSet, ADriveWithoutThresholdsIsJudgedByTheRest)
{
    std::string description = kJmfAtThreshold;
    // The section is the last one, so erasing to the end of the text leaves the rest of the
    // description whole. Attribute 12 still stands at 5, but with nothing to compare it with the
    // drive is Good.
    description.erase(description.find("[thresholds]"));
    ASSERT_TRUE(io_.AddDrive(Describe(description)));
    const std::unique_ptr<CSSDSmart> set = CSSDSmart::CreateForTesting();
    ASSERT_EQ(set->Statuses().size(), 1u);
    EXPECT_EQ(set->Statuses()[0]->Thresholds().State(), ThresholdsState::Refused);
    EXPECT_EQ(JudgeDrive(*set->Statuses()[0], DriveState::Answering, nullptr, HealthLimits()).level, HealthLevel::Good);
}

}  // namespace
