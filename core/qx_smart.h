#pragma once
// The monitored drives: at every refresh the drive set's raw statuses are read again and turned
// into a new list of immutable snapshots, one per drive in drive set order, and the observers
// are told. A position in the list is the drive index of every per-drive list of the program.
#include "core/message_box.h"
#include "core/subject.h"
#include "drive/drive_state.h"
#include "status/qx_status.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CSSDSmart;

class CQXSmart : public CSubject<CQXSmart> {
public:
    // One entry per raw status; empty for a raw status of neither family.
    using StatusList = std::vector<QXStatusPtr>;

    // The program's one instance: created on the first call over the program's drive set
    // (created first if need be, keeping the two further families too when allSSDs is true),
    // with one refresh that no observer sees. Later calls return it as it is.
    static CQXSmart& Instance(bool allSSDs);

    // Over a drive set of the caller's, with the same first refresh. For tests; the drive set
    // must outlive the object.
    explicit CQXSmart(CSSDSmart& drives);
    virtual ~CQXSmart();
    CQXSmart(const CQXSmart&) = delete;
    CQXSmart& operator=(const CQXSmart&) = delete;

    // Reads every drive, rebuilds the list and notifies. A standard exception on the way ends
    // the refresh with the box "QXMonitor Update Error" showing its text (only a trace line while
    // another error box is open); it does not escape.
    void Refresh();

    // A disk was attached or removed: the drive set looks for its drives again (new ones are
    // appended), then a Refresh. A standard exception is shown as Refresh shows it.
    void Rediscover();

    const StatusList& Statuses() const { return statuses_; }
    // Whether each drive answered at the last refresh, in the order of the status list.
    const DriveStates& States() const { return states_; }
    // Whether the drive set keeps the two further families too (the setting AllSSDs).
    bool AllSSDs() const;

    // The owner of the error box from now on (the main window, once it exists).
    void SetOwnerWindow(OwnerWindow window) { ownerWindow_ = window; }
    // Told the text of every refresh that failed, before its box (the event log files it).
    void SetFailureListener(std::function<void(const std::string&)> listener) { failureListener_ = std::move(listener); }

private:
    void RebuildStatuses();
    void ShowUpdateError(const std::exception& error) const;

    CSSDSmart* drives_;
    StatusList statuses_;
    DriveStates states_;
    OwnerWindow ownerWindow_ = nullptr;
    std::function<void(const std::string&)> failureListener_;
};
