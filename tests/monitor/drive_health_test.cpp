#include "monitor/drive_health.h"

#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "tests/support/sample_statuses.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Reasons(const HealthVerdict& verdict)
{
    std::vector<std::string> texts;
    for (const HealthReason& reason : verdict.reasons) {
        texts.push_back(reason.text);
    }
    return texts;
}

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
    const HealthVerdict worn = JudgeDrive(NVMe(0x04, 172, 313), DriveState::Answering, nullptr, {});
    EXPECT_EQ(worn.level, HealthLevel::Bad);
    EXPECT_EQ(Reasons(worn), (std::vector<std::string>{"Critical Warning: reliability degraded", "Life Used: 172%"}));
    EXPECT_EQ(Reasons(JudgeDrive(NVMe(0, 12, 345), DriveState::Answering, nullptr, {})),
              std::vector<std::string>{"Temperature: 72C (warning 70C)"});
    EXPECT_EQ(JudgeDrive(NVMe(0, 12, 0), DriveState::Answering, nullptr, {}).level, HealthLevel::Good)
        << "0 K: no temperature";

    CSATAWearStatus sata;
    sata.SetTimeOfReading(Time("2027-Jan-03 09:00:00"));
    sata.SetReallocatedSectors(8);
    EXPECT_EQ(Reasons(JudgeDrive(sata, DriveState::Answering, nullptr, {})),
              std::vector<std::string>{"Reallocated Sectors: 8"});

    const CIDXStatus first = SampleIDXStatus();
    CIDXStatus later = first;
    later.SetProgramFailureBlockCount(first.ProgramFailureBlockCount() + 2);
    EXPECT_EQ(JudgeDrive(later, DriveState::Answering, &later, {}).level, HealthLevel::Good) << "as first seen";
    const HealthVerdict rose = JudgeDrive(later, DriveState::Answering, &first, {});
    EXPECT_EQ(rose.level, HealthLevel::Caution);
    ASSERT_EQ(rose.reasons.size(), 1u);
    EXPECT_EQ(rose.reasons[0].text.rfind("Program Failure Block Count: ", 0), 0u);
}

TEST(DriveHealth, ADriveThatDoesNotAnswerIsUnknown)
{
    for (const DriveState state : {DriveState::Silent, DriveState::Replaced}) {
        EXPECT_EQ(JudgeDrive(NVMe(0x04, 172, 313), state, nullptr, {}).level, HealthLevel::Unknown);
    }
    CNVMeStatus neverRead;
    EXPECT_EQ(JudgeDrive(neverRead, DriveState::Answering, nullptr, {}).level, HealthLevel::Unknown);
}

}  // namespace
