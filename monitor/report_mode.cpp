/*
 * Turns the drives' statuses into the finished report, the metrics text and the exit code, and
 * leaves the delivery to the caller. MakeReport judges each drive once and keeps the verdict under
 * the drive's index. CollectAllDriveFacts joins statuses, verdicts and estimates into DriveFacts,
 * which feed both the JSON and the metrics, while the text report is built from the statuses with
 * the same verdicts. Empty status slots are skipped, so the list of facts can be shorter than the
 * list of verdicts.
 */
#include "monitor/report_mode.h"

#include "analysis/tec_date_text.h"
#include "monitor/drive_health.h"
#include "monitor/drive_presentation.h"
#include "monitor/prometheus_text.h"
#include "monitor/report_json.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "util/text_convert.h"
#include "util/utf8_text.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace {

// The narrow text is in the program's code page, so it goes through wide text to become UTF-8.
std::string Utf8(const std::string& narrow)
{
    return ToUtf8(ToWide(narrow));
}

const char* FamilyName(std::int32_t kind)
{
    switch (kind) {
    case 1:
        return "JMF601/602";
    case 2:
        return "Barefoot";
    case kSATAWearKind:
        return "Standard Wear SATA";
    // Each kind without a case of its own is named NVMe, so a new family needs a case here.
    default:
        return "NVMe";
    }
}

std::string Trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(' ');
    // getline cuts at the line feed only, so a line ended by "\r\n" still carries its "\r" here.
    const std::size_t end = text.find_last_not_of(" \r");
    return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// A value as the report writes it: a plain decimal number is a number, "Unknown" none.
FactValue ReportValue(const std::string& name, const std::string& text)
{
    FactValue value{name, std::nullopt, std::nullopt};
    if (text == "Unknown") {
        return value;
    }
    char* end = nullptr;
    // The character test keeps out forms that strtod would take, such as "1e5", "0x10" or "inf".
    // The end test below rejects what is not one number: for "2027-01-03" strtod stops after 2027,
    // so the date stays text.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
    const double number = plain ? std::strtod(text.c_str(), &end) : 0;
    if (plain && end == text.c_str() + text.size()) {
        value.number = number;
    } else {
        value.text = Utf8(text);
    }
    return value;
}

// Every "Label: value" line of the drive's own report.
std::vector<FactValue> ReportValues(const CQXStatus& snapshot, bool hideSerial)
{
    // The values are read back from the printed report, so a change to the lines WriteDriveReport
    // prints also changes the JSON.
    std::ostringstream report;
    WriteDriveReport(snapshot, report, hideSerial);
    std::vector<FactValue> values;
    std::istringstream lines(report.str());
    std::string line;
    while (std::getline(lines, line)) {
        // The first colon splits the line, so a value may hold more of them: "Time: 09:15" gives
        // "Time" and "09:15". Lines without a label are passed over.
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            continue;
        }
        // The name is converted here, but the value is handed over narrow because ReportValue
        // converts it itself.
        values.push_back(ReportValue(Utf8(line.substr(0, colon)), Trimmed(line.substr(colon + 1))));
    }
    return values;
}

// The history's times are local, the metrics' UTC: the C library knows the zone's rules, summer
// time of that day included.
std::int64_t UnixSeconds(const boost::posix_time::ptime& local)
{
    std::tm parts = boost::posix_time::to_tm(local);
    // A negative flag makes mktime work out whether summer time holds at that date.
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts));
}

// Fills in only what the drive's family reports. Fields left alone stay empty and become null in
// the JSON and no sample in the metrics.
void FamilyFacts(const CSSDStatus& raw, DriveFacts& facts)
{
    if (const auto* nvme = dynamic_cast<const CNVMeStatus*>(&raw)) {
        facts.lifeUsedPercent = nvme->PercentageUsed();
        facts.temperatureCelsius = KelvinToCelsius(nvme->CompositeTemperature());
        facts.hostWrittenBytes = nvme->DataUnitsWritten() * nvme::kDataUnitBytes;
        facts.powerOnHours = nvme->PowerOnHours();
    } else if (const auto* wear = dynamic_cast<const CSATAWearStatus*>(&raw)) {
        if (wear->LifeUsedValid()) {
            // Hundredths of a percent become percent: 1234 gives 12.34.
            facts.lifeUsedPercent = wear->LifeUsedHundredths() / 100.0;
        }
        if (wear->Values().temperature) {
            facts.temperatureCelsius = static_cast<std::int32_t>(*wear->Values().temperature);
        }
        std::uint64_t gigabytes = 0;
        if (wear->HostWritesGB(gigabytes)) {
            // Gigabytes are decimal here: 5 give 5000000000 bytes.
            facts.hostWrittenBytes = gigabytes * 1000000000ull;
        }
        facts.powerOnHours = wear->PowerOnHours();
    } else {
        // The remaining families tell their wear by erase counts; among them only a CIDXStatus
        // adds power-on hours.
        facts.averageEraseCount = raw.AverageEraseCount();
        facts.maximumEraseCount = raw.MaximumEraseCount();
        if (const auto* barefoot = dynamic_cast<const CIDXStatus*>(&raw)) {
            facts.powerOnHours = barefoot->PowerOnHours();
        }
    }
}

}  // namespace

// The levels are numbered like the exit codes, so the largest number wins: Good, Bad and Caution
// give 2. Unknown is 3 and therefore outranks Bad. An empty list counts as Unknown.
int ReportExitCode(const std::vector<HealthLevel>& verdicts)
{
    if (verdicts.empty()) {
        return kExitUnknown;
    }
    int worst = kExitGood;
    for (const HealthLevel level : verdicts) {
        worst = std::max(worst, static_cast<int>(level));
    }
    return worst;
}

// The slot at this index must hold a status, which CollectAllDriveFacts checks before the call.
// The index also selects the drive in the logger; the number reported comes from the status
// itself.
DriveFacts CollectDriveFacts(const ReportSources& sources, std::size_t drive, const HealthVerdict& verdict)
{
    const CQXStatus& snapshot = *sources.statuses[drive];
    const CSSDStatus& raw = *snapshot.GetSSDStatus();
    DriveFacts facts;
    facts.driveNumber = raw.DriveNumber();
    facts.model = Utf8(raw.Model());
    // Hiding takes two steps: this field, and the flag handed to ReportValues below for the
    // drive's own report.
    facts.serialNumber = sources.hideSerial ? "" : Utf8(raw.SerialNumber());
    facts.firmware = Utf8(raw.FirmwareVersion());
    facts.family = FamilyName(raw.ControllerKind());
    facts.verdict = verdict.level;
    for (const HealthReason& reason : verdict.reasons) {
        facts.reasons.push_back(Utf8(reason.text));
    }
    FamilyFacts(raw, facts);
    // The logger recomputes a drive's estimation when its history or the settings changed.
    const EstimationResult estimate = sources.logger.GetEstimation(drive, sources.useMax).result;
    // Seconds and date are set together; ReportJson tests only the seconds before it writes both.
    if (estimate.IsAvailable()) {
        facts.endOfLifeSeconds = UnixSeconds(estimate.tecDate);
        // The machine-read outlets carry the line's own date, past or not: a drive already at
        // its rated count keeps a moment that alerting rules compare with the present.
        facts.endOfLifeDate = TecDayText(estimate.tecDate);
    }
    facts.values = ReportValues(snapshot, sources.hideSerial);
    return facts;
}

std::vector<DriveFacts> CollectAllDriveFacts(const ReportSources& sources, const std::vector<HealthVerdict>& verdicts)
{
    std::vector<DriveFacts> facts;
    for (std::size_t drive = 0; drive < sources.statuses.size(); ++drive) {
        if (sources.statuses[drive]) {
            // The verdict list may be shorter than the drives; those beyond its end get a default
            // verdict.
            facts.push_back(CollectDriveFacts(sources, drive, drive < verdicts.size() ? verdicts[drive] : HealthVerdict()));
        }
    }
    return facts;
}

ReportOutput MakeReport(const ReportOptions& options, const ReportSources& sources, const std::string& generated,
                        std::int64_t nowSeconds)
{
    ReportOutput output;
    // One verdict per slot keeps the index equal to that of the statuses. The levels hold judged
    // drives only, or the default verdict of an empty slot would count towards the exit code.
    std::vector<HealthVerdict> verdicts(sources.statuses.size());
    std::vector<HealthLevel> levels;
    for (std::size_t drive = 0; drive < sources.statuses.size(); ++drive) {
        if (!sources.statuses[drive]) {
            continue;
        }
        // A drive beyond the end of the states list is judged as Silent.
        const DriveState state = drive < sources.states.size() ? sources.states[drive] : DriveState::Silent;
        verdicts[drive] = JudgeDrive(*sources.statuses[drive]->GetSSDStatus(), state, nullptr, sources.limits);
        levels.push_back(verdicts[drive].level);
    }
    const std::vector<DriveFacts> facts = CollectAllDriveFacts(sources, verdicts);
    output.exitCode = ReportExitCode(levels);
    if (options.json) {
        output.report = ReportJson({"QXMonitor", sources.version, generated}, facts);
    } else {
        output.report = BuildDriveReport(sources.header, sources.statuses, sources.logger, sources.useMax,
                                         sources.hideSerial, &verdicts);
    }
    // The metrics are made from the same facts whether the report is JSON or text. The drives are
    // read in this run, so the present time serves as that of the last poll.
    if (!options.prometheusFile.empty()) {
        output.prometheus = PrometheusText(facts, nowSeconds);
    }
    return output;
}
