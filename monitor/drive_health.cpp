/*
 * Turns a drive's raw status into the family-neutral inputs that the health rules judge.
 * HealthInputsOf finds the drive's family by dynamic_cast and lets that family's helper fill in
 * the fields it can supply; the other fields keep their defaults. Barefoot and JMF drives also
 * bring the counts from first sight as a baseline, while JMF and SATA wear drives add their
 * attribute table. JudgeDrive hands the result to JudgeHealth together with the limits.
 */
#include "monitor/drive_health.h"

#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"

namespace {

// The names the reports give the standard attributes; the rest by number.
std::string AttributeName(std::uint8_t id)
{
    switch (id) {
    case 5:
        return "Reallocated Sectors";
    case 9:
        return "Power On Hours";
    case 12:
        return "Power Cycle Count";
    case 190:
    case 194:
        return "Temperature";
    case 197:
        return "Current Pending Sectors";
    case 198:
        return "Offline Uncorrectable";
    case 199:
        return "UDMA CRC Error Count";
    default:
        return "Attribute " + std::to_string(id);
    }
}

// The attribute table against the thresholds the drive gave, for the drives whose entries have
// a normalized value (a Barefoot drive's entries are counters through and through).
void ThresholdInputs(const CSSDStatus& drive, HealthInputs& in)
{
    // The state goes along with the attributes, so the rules can tell what the thresholds beside
    // the values are worth.
    in.thresholds = drive.Thresholds().State();
    for (const NormalizedValue& value : drive.NormalizedValues()) {
        in.attributes.push_back({value.id, AttributeName(value.id), value.value, drive.Thresholds().Threshold(value.id)});
    }
}

// Dividing by 100.0 rather than 100 keeps the fraction: 1234 hundredths give 12.34, not 12.
double Percent(std::uint32_t hundredths)
{
    return hundredths / 100.0;
}

void BarefootInputs(const CIDXStatus& drive, const CIDXStatus* first, HealthInputs& in)
{
    // Without a first status the drive is its own baseline, so each count equals its base and
    // shows no growth.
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
    // A life used that the drive does not vouch for is not copied, so it cannot pass for a real
    // 0%.
    if (drive.LifeUsedValid()) {
        in.lifeUsedPercent = Percent(drive.LifeUsedHundredths());
    }
    // What the drive does not report stays unknown.
    const StandardWearValues& values = drive.Values();
    if (values.temperature) {
        in.temperatureCelsius = static_cast<std::int32_t>(*values.temperature);
    }
    // These are copied as they come, absent values included, whereas the temperature needs the
    // check because it is dereferenced for the cast.
    in.reallocatedSectors = values.reallocatedSectors;
    in.pendingSectors = values.pendingSectors;
    in.uncorrectableSectors = values.offlineUncorrectable;
}

void NVMeInputs(const CNVMeStatus& drive, HealthInputs& in)
{
    in.nvme = true;
    in.criticalWarning = static_cast<std::uint8_t>(drive.CriticalWarning());
    in.mediaErrors = drive.MediaErrors();
    // Already whole percent, unlike the SATA wear value, so it does not go through Percent.
    in.lifeUsedPercent = drive.PercentageUsed();
    // The drive's temperature and both its limits are converted alike, so they can be compared in
    // Celsius.
    in.temperatureCelsius = KelvinToCelsius(drive.CompositeTemperature());
    in.warningTemperatureCelsius = KelvinToCelsius(drive.TemperatureLimits().warning);
    in.criticalTemperatureCelsius = KelvinToCelsius(drive.TemperatureLimits().critical);
}

// Gives nullptr for a null status as well as for one of another family, so a first status that
// does not match the drive's family counts as none.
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
    // The family's values are filled in even when readable is false, so whoever uses them must
    // look at readable first. A status of no known family leaves just readable set.
    if (const auto* barefoot = As<CIDXStatus>(&status)) {
        BarefootInputs(*barefoot, As<CIDXStatus>(firstSight), in);
    } else if (const auto* jmf = As<CJMFStatus>(&status)) {
        JmfInputs(*jmf, As<CJMFStatus>(firstSight), in);
        ThresholdInputs(status, in);
    } else if (const auto* wear = As<CSATAWearStatus>(&status)) {
        SataWearInputs(*wear, in);
        ThresholdInputs(status, in);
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
