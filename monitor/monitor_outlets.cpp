#include "monitor/monitor_outlets.h"

#include "analysis/event_log.h"
#include "monitor/drive_health.h"
#include "monitor/prometheus_text.h"
#include "monitor/report_mode.h"
#include "util/debug_log.h"
#include "util/replace_file.h"
#include "util/text_convert.h"

#include <utility>

std::vector<TrayDrive> MonitorOutlets::TrayDrives(const CQXSmart::StatusList& statuses,
                                                   const DriveStates& states) const
{
    std::vector<TrayDrive> drives;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (!statuses[i]) {
            continue;
        }
        const CSSDStatus& drive = *statuses[i]->GetSSDStatus();
        const DriveState state = i < states.size() ? states[i] : DriveState::Answering;
        const HealthInputs inputs = HealthInputsOf(drive, state, nullptr);
        drives.push_back({drive.DriveNumber(), ToWide(drive.Model()), health_.Verdicts()[i].level,
                          inputs.lifeUsedPercent, inputs.temperatureCelsius});
    }
    return drives;
}

MonitorOutlets::MonitorOutlets(CQXAlert& alert, CQXLogger& logger, MonitorOutletOptions options)
    : logger_(logger), options_(std::move(options)), health_(alert, options_.limits, options_.channels)
{
}

void MonitorOutlets::TakeHealthOptions(const HealthLimits& limits, const HealthAlertChannels& channels)
{
    options_.limits = limits;
    options_.channels = channels;
    options_.eventLog = channels.eventLog;
    health_.TakeSettings(limits, channels);
}

void MonitorOutlets::Update(CQXSmart* subject)
{
    UpdateFrom(subject->Statuses(), subject->States());
}

void MonitorOutlets::UpdateFrom(const CQXSmart::StatusList& statuses, const DriveStates& states)
{
    health_.UpdateFrom(statuses, states);
    if (options_.showTray) {
        options_.showTray(TrayDrives(statuses, states));
    }
    if (!options_.prometheusFile.empty()) {
        WriteMetrics(statuses, states);
    }
    CheckHistoryLogs(statuses);
}

// A collector scrapes the file at any moment: it is replaced whole. A failure is traced (and
// filed) once until the file can be written again.
void MonitorOutlets::WriteMetrics(const CQXSmart::StatusList& statuses, const DriveStates& states)
{
    const ReportSources sources{statuses,
                                states,
                                logger_,
                                options_.header,
                                options_.version,
                                options_.useMax ? options_.useMax() : false,
                                options_.hideSerial ? options_.hideSerial() : false,
                                options_.limits};
    const std::string text =
        PrometheusText(CollectAllDriveFacts(sources, health_.Verdicts()), options_.now ? options_.now() : 0);
    std::string error;
    const bool written = ReplaceFileWhole(options_.prometheusFile, text, error, FileFlush::kUnflushed);
    if (!written && !metricsFailed_) {
        DebugLog() << "Metrics File Not Written! " << ToNarrow(options_.prometheusFile) << " " << error << std::endl;
        if (options_.eventLog) {
            EventLog().Report(kEventMetricsUnwritable, {options_.prometheusFile, ToWide(error)});
        }
    }
    metricsFailed_ = !written;
}

// A history log that holds rows back (a full disk, a file another program locked) is filed once
// each time it starts to.
void MonitorOutlets::CheckHistoryLogs(const CQXSmart::StatusList& statuses)
{
    unwritable_.resize(statuses.size(), false);
    for (std::size_t i = 0; i < statuses.size() && i < logger_.DriveCount(); ++i) {
        const bool waiting = logger_.UnwrittenRows(i) > 0;
        if (waiting && !unwritable_[i] && options_.eventLog) {
            EventLog().Report(kEventHistoryUnwritable, {logger_.LogPath(i), L"its rows wait until it can be written"});
        }
        unwritable_[i] = waiting;
    }
}

void MonitorOutlets::Started(std::size_t drives)
{
    if (options_.eventLog) {
        EventLog().Report(kEventStarted, {std::to_wstring(drives)});
    }
}

void MonitorOutlets::ReadFailed(const std::string& error)
{
    if (options_.eventLog) {
        EventLog().Report(kEventReadFailed, {ToWide(error)});
    }
}

void MonitorOutlets::Stopped()
{
    if (options_.eventLog) {
        EventLog().Report(kEventStopped, {});
    }
}
