#include "tools/demo/demo_history.h"

#include "core/history_file_name.h"
#include "status/idx_status.h"
#include "status/qx_idx_status.h"
#include "status/qx_nvme_status.h"
#include "status/qx_sata_wear_status.h"
#include "status/sata_wear_status.h"
#include "util/clock.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <fstream>

namespace {

// The shipped Barefoot drive (sim/barefoot_64gb.drive) as it reads at the start: the history
// climbs to these values.
constexpr char kModel[] = "SIMDRIVE BF 64GB";
constexpr char kSerial[] = "SIMBF0911A00012345";
// Half a year six hours apart: more rows than the NVMe drive's year, so that the drive window
// opens on this drive (the one with the longest history).
constexpr int kRows = 720;
constexpr int kHoursApart = 6;

// The drive at fraction part (0 to 1) of its half year in use, the counters rising with it and
// the erase counts a little faster at first, as a new drive's do. It is a busy drive: about 6.5
// erases a day at the end, so the fitted line reaches the rated 10000 a few years from now.
CIDXStatus BarefootAt(const boost::posix_time::ptime& time, double part)
{
    const double wear = part * (1.15 - 0.15 * part);
    CIDXStatus status;
    status.SetDriveNumber(1);
    status.SetModel(kModel);
    status.SetSerialNumber(kSerial);
    status.SetTimeOfReading(time);
    status.SetAverageEraseCount(static_cast<std::uint32_t>(1400 * wear));
    status.SetMaximumEraseCount(static_cast<std::uint32_t>(2710 * wear));
    status.SetMinimumEraseCount(static_cast<std::uint32_t>(610 * wear));
    status.SetPowerOnHours(static_cast<std::uint64_t>(1824 * part));
    status.SetPowerCycleCount(static_cast<std::uint64_t>(613 * part));
    status.SetInitialBadBlockCount(97);
    status.SetTotalErrorBitsCount(static_cast<std::uint64_t>(13 * part));
    status.SetCorrectableBitErrorSectors(static_cast<std::uint64_t>(13 * part));
    status.SetMaximumPECountSpecification(10000);
    status.SetRemainingLife(static_cast<std::uint32_t>(100.5 - 14 * wear));
    status.SetTotalSectorsRead(static_cast<std::uint64_t>(21234567890.0 * part));
    status.SetTotalReadCommands(static_cast<std::uint64_t>(181234567 * part));
    status.SetTotalSectorsWritten(static_cast<std::uint64_t>(16398765432.0 * part));
    status.SetTotalWriteCommands(static_cast<std::uint64_t>(139876543 * part));
    return status;
}

// The shipped NVMe drive (sim/nvme_512gb.drive) over the year before it starts at 12 percent
// used: a row a day, one percent more every month or so.
constexpr char kNVMeModel[] = "SIMDRIVE NV 512GB";
constexpr char kNVMeSerial[] = "SIMNV2301A00066666";
constexpr int kNVMeDays = 365;

CNVMeStatus NVMeAt(const boost::posix_time::ptime& time, double part)
{
    CNVMeStatus status;
    status.SetDriveNumber(6);
    status.SetModel(kNVMeModel);
    status.SetSerialNumber(kNVMeSerial);
    status.SetTimeOfReading(time);
    const auto used = static_cast<std::uint32_t>(1 + 11 * part);
    status.SetPercentageUsed(used);
    status.SetLifeUsedHundredths(used * 100);
    status.SetCompositeTemperature(311);
    status.SetAvailableSpare(100);
    status.SetAvailableSpareThreshold(10);
    status.SetDataUnitsRead(static_cast<std::uint64_t>(27468129 * part));
    status.SetDataUnitsWritten(static_cast<std::uint64_t>(31250000 * part));
    status.SetPowerCycles(static_cast<std::uint64_t>(842 * part));
    status.SetPowerOnHours(static_cast<std::uint64_t>(7310 * part));
    status.SetUnsafeShutdowns(static_cast<std::uint64_t>(37 * part));
    status.SetErrorLogEntries(5);
    return status;
}

// The shipped worn-out SATA drive (sim/worn_sata_240gb.drive) over the four months before it
// starts at 1 percent of life left: a row a day, its wear attribute sinking from 13 to 1, so
// that the fitted line reaches 100 percent used within days and the verdict has its history.
constexpr char kWornModel[] = "Samsung SSD 850 EVO 250GB";
constexpr char kWornSerial[] = "SIMWORN00000000010";
constexpr int kWornDays = 120;

CSATAWearStatus WornAt(const boost::posix_time::ptime& time, double part)
{
    WearRule rule;
    rule.pattern = "Samsung SSD*";
    rule.wearIds = {177};
    rule.writes = {241, CounterUnit::Sectors};
    CSATAWearStatus status;
    status.SetRule(rule);
    status.SetDriveNumber(10);
    status.SetModel(kWornModel);
    status.SetSerialNumber(kWornSerial);
    status.SetTimeOfReading(time);
    StandardWearValues values;
    values.wear = {177, static_cast<std::uint8_t>(13.5 - 12 * part), static_cast<std::uint64_t>(2760 + 360 * part)};
    values.lifeUsed = ComputeLifeUsed(values.wear, rule);
    values.reallocatedSectors = 0;
    values.powerOnHours = static_cast<std::uint32_t>(38132 + 2880 * part);
    values.powerCycles = static_cast<std::uint64_t>(2150 + 60 * part);
    values.temperature = 36;
    values.crcErrors = 0;
    values.hostWrites = static_cast<std::uint64_t>(263849129472.0 + 30000000000.0 * part);
    values.hasHostWrites = true;
    status.SetValues(values);
    return status;
}

std::string WithLineEnds(std::string text)
{
    std::string lines;
    for (const char c : text) {
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return lines + "\r\n";
}

}  // namespace

std::filesystem::path WriteDemoHistory(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / HistoryFileName(kModel, kSerial, L".csv");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const boost::posix_time::ptime last = LocalNow() - boost::posix_time::hours(1);
    out << WithLineEnds(CQXIDXStatus(BarefootAt(last, 1)).CSVHeader());
    for (int row = 0; row <= kRows; ++row) {
        const boost::posix_time::ptime time = last - boost::posix_time::hours(kHoursApart * (kRows - row));
        out << CQXIDXStatus(BarefootAt(time, static_cast<double>(row) / kRows)).ToCSV() << "\r\n";
    }
    out.close();
    return out ? file : std::filesystem::path();
}

std::filesystem::path WriteDemoNVMeHistory(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / HistoryFileName(kNVMeModel, kNVMeSerial, L".csv");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const boost::posix_time::ptime last = LocalNow() - boost::posix_time::hours(1);
    out << WithLineEnds(CQXNVMeStatus(NVMeAt(last, 1)).CSVHeader());
    for (int day = 0; day <= kNVMeDays; ++day) {
        const boost::posix_time::ptime time = last - boost::posix_time::hours(24 * (kNVMeDays - day));
        out << CQXNVMeStatus(NVMeAt(time, static_cast<double>(day) / kNVMeDays)).ToCSV() << "\r\n";
    }
    out.close();
    return out ? file : std::filesystem::path();
}

std::filesystem::path WriteDemoWornHistory(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / HistoryFileName(kWornModel, kWornSerial, L".csv");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const boost::posix_time::ptime last = LocalNow() - boost::posix_time::hours(1);
    out << WithLineEnds(CQXSATAWearStatus(WornAt(last, 1)).CSVHeader());
    for (int day = 0; day <= kWornDays; ++day) {
        const boost::posix_time::ptime time = last - boost::posix_time::hours(24 * (kWornDays - day));
        out << CQXSATAWearStatus(WornAt(time, static_cast<double>(day) / kWornDays)).ToCSV() << "\r\n";
    }
    out.close();
    return out ? file : std::filesystem::path();
}
