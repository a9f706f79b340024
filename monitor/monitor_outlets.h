#pragma once
// What the tray monitor tells beyond its own windows after every poll: the verdicts' alerts, the
// metrics file for Prometheus' textfile collectors (PrometheusFile), and the event log's start,
// stop and failures. An observer of the monitored drives, attached after the history log.
#include "analysis/qx_alert.h"
#include "core/qx_logger.h"
#include "core/qx_smart.h"
#include "core/subject.h"
#include "monitor/drive_report.h"
#include "monitor/health_alert.h"
#include "monitor/tray_health.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MonitorOutletOptions {
    HealthLimits limits;
    HealthAlertChannels channels;
    std::wstring prometheusFile;  // empty: none
    bool eventLog = true;         // start, stop and failures
    std::string version;
    ReportHeader header;
    std::function<bool()> useMax;      // read at every poll: the settings may change
    std::function<bool()> hideSerial;  // the drive window's switch, which the metrics' serial follows
    std::function<std::int64_t()> now;  // seconds since 1970 (UTC)
    // After every poll: each drive as the notification icon shows it.
    std::function<void(const std::vector<TrayDrive>&)> showTray;
};

class MonitorOutlets : public CObserver<CQXSmart> {
public:
    MonitorOutlets(CQXAlert& alert, CQXLogger& logger, MonitorOutletOptions options);

    void Update(CQXSmart* subject) override;
    void UpdateFrom(const CQXSmart::StatusList& statuses, const DriveStates& states);

    // The event log's start (with the number of drives watched) and stop, and a refresh that
    // failed.
    void Started(std::size_t drives);
    void Stopped();
    void ReadFailed(const std::string& error);

    // The settings dialog's new limits and channels (the event log's start, stop and failures
    // follow its channel), for the next notification on.
    void TakeHealthOptions(const HealthLimits& limits, const HealthAlertChannels& channels);

    const HealthAlert& Health() const { return health_; }

private:
    void WriteMetrics(const CQXSmart::StatusList& statuses, const DriveStates& states);
    void CheckHistoryLogs(const CQXSmart::StatusList& statuses);
    std::vector<TrayDrive> TrayDrives(const CQXSmart::StatusList& statuses, const DriveStates& states) const;

    CQXLogger& logger_;
    MonitorOutletOptions options_;
    HealthAlert health_;
    std::vector<bool> unwritable_;  // per drive: its history log waits with rows
    bool metricsFailed_ = false;
};
