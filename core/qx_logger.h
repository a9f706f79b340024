#pragma once
// The health history of every monitored drive: one history log file per drive next to the
// program, read back at the first notification, appended to whenever a watched value changes,
// and the life span estimations made from it, cached per drive.
#include "core/qx_smart.h"
#include "core/subject.h"
#include "status/estimation_settings.h"
#include "status/qx_status.h"
#include "status/ssd_status.h"
#include "util/life_span_estimation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A cached estimation and how it used each history point.
struct EstimationView {
    const EstimationResult& result;
    const std::vector<std::int32_t>& flags;
};

// Whether a logger may write its logs. A reader (the command-line report) reads every history
// back for the estimations and writes nothing: no row, no header, no conversion, no cut.
enum class LogAccess { ReadWrite, ReadOnly };

class CQXLogger : public CObserver<CQXSmart> {
public:
    // The program's logger, keeping its logs in the executable's folder.
    static CQXLogger& Instance();

    // A logger whose logs live in directory and whose estimations take the rated erase counts
    // under settings (which must outlive it).
    explicit CQXLogger(std::wstring directory, LogAccess access = LogAccess::ReadWrite,
                       const EstimationSettings& settings = EstimationSettings::Instance());
    ~CQXLogger() override;
    CQXLogger(const CQXLogger&) = delete;
    CQXLogger& operator=(const CQXLogger&) = delete;

    using StatusList = CQXSmart::StatusList;

    // UpdateFrom with the subject's status list.
    void Update(CQXSmart* subject) override;
    // The first call reads every drive's history back and opens its log; later calls append a
    // row for each drive whose watched values changed, and read the history of each drive that
    // the list has gained since. Throws std::runtime_error "Clock Broken!
    // ..." for a changed snapshot older than the drive's last logged one; the drives after it
    // are left for the next call.
    void UpdateFrom(const StatusList& statuses);

    // The drive's estimation over its maximum (useMax) or average erase counts, recomputed first
    // when the drive's history or the settings changed. An empty result for an unknown drive.
    EstimationView GetEstimation(std::size_t drive, bool useMax);
    // Marks every drive's estimations for recomputation.
    void InvalidateEstimations();
    // Per drive: a clone of the snapshot logged (or read back) last.
    const StatusList& PreviousStatuses() const { return previousStatuses_; }

    // The limits of the estimation; take effect after InvalidateEstimations.
    CLifeSpanEstimation& Estimation() { return estimation_; }

    bool IsInitialised() const { return initialised_; }
    std::size_t DriveCount() const;
    // The drive's history, oldest first; empty for an unknown drive.
    const std::vector<HistoryTimePoint>& TimePoints(std::size_t drive) const;
    const std::vector<std::uint32_t>& AverageEraseCounts(std::size_t drive) const;
    const std::vector<std::uint32_t>& MaximumEraseCounts(std::size_t drive) const;
    // Ascending indexes of the drive's points whose reading gave no erase counts (an invalid
    // wear reading): they repeat the counts before them and are not plotted.
    const std::vector<std::size_t>& PointsWithoutCounts(std::size_t drive) const;
    // The drive's history log, empty for an unknown drive.
    std::wstring LogPath(std::size_t drive) const;
    // Rows of the drive that wait for its log to open again.
    std::size_t UnwrittenRows(std::size_t drive) const;
    // Changes whenever the drive's history or its estimations (and their flags) change, and
    // never comes back to an earlier value, in any logger; 0 for an unknown drive. Copies of the history can
    // tell by it whether they are still current.
    std::uint64_t HistoryRevision(std::size_t drive) const;

private:
    struct DriveLog;
    struct HistoryFileNames {
        std::wstring log;
        std::wstring oldLog;
    };

    void ReadAll(const StatusList& statuses);
    void AddDrives(const StatusList& statuses);
    void ReadDrive(std::size_t index, const CQXStatus& snapshot);
    HistoryFileNames FreeNames(const CSSDStatus& status) const;
    bool IsNameTaken(const std::wstring& name) const;
    void AppendChanges(const StatusList& statuses);
    void AppendChange(std::size_t index, const CQXStatus& current);
    const DriveLog* Drive(std::size_t index) const;

    std::wstring directory_;
    LogAccess access_;
    const EstimationSettings& settings_;
    bool initialised_ = false;
    CLifeSpanEstimation estimation_;
    std::vector<DriveLog> drives_;
    StatusList previousStatuses_;
};
