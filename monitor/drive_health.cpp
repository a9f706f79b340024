#include "monitor/drive_health.h"

#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"

namespace {

double Percent(std::uint32_t hundredths)
{
    return hundredths / 100.0;
}

void BarefootInputs(const CIDXStatus& drive, const CIDXStatus* first, HealthInputs& in)
{
    const CIDXStatus& base = first != nullptr ? *first : drive;
    in.watchedCounts = {
        {"Program Failure Block Count", drive.ProgramFailureBlockCount(), base.ProgramFailureBlockCount()},
        {"Erase Failure Block Count", drive.EraseFailureBlockCount(), base.EraseFailureBlockCount()},
        {"Read Failure Block Count", drive.ReadFailureBlockCount(), base.ReadFailureBlockCount()},
        {"Bad Block Full Flag", drive.BadBlockFullFlag(), base.BadBlockFullFlag()},
    };
}

void JmfInputs(const CJMFStatus& drive, const CJMFStatus* first, HealthInputs& in)
{
    const CJMFStatus& base = first != nullptr ? *first : drive;
    in.watchedCounts = {{"ECC Fail Count", drive.EccFailCount(), base.EccFailCount()}};
}

void SataWearInputs(const CSATAWearStatus& drive, HealthInputs& in)
{
    if (drive.LifeUsedValid()) {
        in.lifeUsedPercent = Percent(drive.LifeUsedHundredths());
    }
    // No SATA drive runs at 0 C: 0 is a temperature the drive does not report.
    if (drive.Temperature() != 0) {
        in.temperatureCelsius = static_cast<std::int32_t>(drive.Temperature());
    }
    in.reallocatedSectors = drive.ReallocatedSectors();
    in.pendingSectors = drive.PendingSectors();
    in.uncorrectableSectors = drive.OfflineUncorrectable();
}

void NVMeInputs(const CNVMeStatus& drive, HealthInputs& in)
{
    in.nvme = true;
    in.criticalWarning = static_cast<std::uint8_t>(drive.CriticalWarning());
    in.mediaErrors = drive.MediaErrors();
    in.lifeUsedPercent = drive.PercentageUsed();
    in.temperatureCelsius = KelvinToCelsius(drive.CompositeTemperature());
    in.warningTemperatureCelsius = KelvinToCelsius(drive.TemperatureLimits().warning);
    in.criticalTemperatureCelsius = KelvinToCelsius(drive.TemperatureLimits().critical);
}

template <class Family>
const Family* As(const CSSDStatus* status)
{
    return dynamic_cast<const Family*>(status);
}

}  // namespace

HealthInputs HealthInputsOf(const CSSDStatus& status, DriveState state, const CSSDStatus* firstSight)
{
    HealthInputs in;
    // A drive that stopped answering, or whose number another drive took, is judged by nothing it
    // says now.
    in.readable = state == DriveState::Answering && !status.TimeOfReading().is_not_a_date_time();
    if (const auto* barefoot = As<CIDXStatus>(&status)) {
        BarefootInputs(*barefoot, As<CIDXStatus>(firstSight), in);
    } else if (const auto* jmf = As<CJMFStatus>(&status)) {
        JmfInputs(*jmf, As<CJMFStatus>(firstSight), in);
    } else if (const auto* wear = As<CSATAWearStatus>(&status)) {
        SataWearInputs(*wear, in);
    } else if (const auto* nvme = As<CNVMeStatus>(&status)) {
        NVMeInputs(*nvme, in);
    }
    return in;
}

HealthVerdict JudgeDrive(const CSSDStatus& status, DriveState state, const CSSDStatus* firstSight,
                         const HealthLimits& limits)
{
    return JudgeHealth(HealthInputsOf(status, state, firstSight), limits);
}
