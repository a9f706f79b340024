#pragma once
// Tells the user when a watched health value of a drive changes: each alert channel (the
// balloon, the warning box, alert_channel.h) watches the attributes of its own list, measured
// against the drive's baseline snapshot, which moves to the snapshot that raised an alert. A
// drive has at most one warning box open; a newer alert of that drive waits for it to close. A
// balloon also tells when a drive stops answering and when it answers again, once each time.
#include "analysis/alert_channel.h"
#include "core/qx_smart.h"
#include "core/subject.h"
#include "status/qx_status.h"

#include <memory>
#include <string>
#include <vector>

// The two channels every alert has, by the names the settings choose them by.
extern const char kBalloonChannel[];
extern const char kWarningBoxChannel[];
extern const char kEventLogChannel[];

class CQXAlert : public CObserver<CQXSmart> {
public:
    using StatusList = CQXSmart::StatusList;

    // The program's alert; the boxes still open close when it is destroyed at exit.
    static CQXAlert& Instance();

    CQXAlert();
    ~CQXAlert() override;
    CQXAlert(const CQXAlert&) = delete;
    CQXAlert& operator=(const CQXAlert&) = delete;

    // UpdateFrom with the subject's status list.
    void Update(CQXSmart* subject) override;
    // The first call records the baseline only; later calls alert for each drive whose watched
    // attributes differ from its baseline. Every drive is taken as answering.
    void UpdateFrom(const StatusList& statuses);
    // The same, and a balloon for the drives whose answering changed since the last call; a
    // drive new to the list starts as it is, without one.
    void UpdateFrom(const StatusList& statuses, const DriveStates& states);

    // The start-up baseline (the history log's last logged statuses): replaces the baseline and
    // ends the first notification.
    void SetBaseline(const StatusList& statuses);
    const StatusList& Baseline() const { return baseline_; }
    bool IsFirstNotification() const { return firstNotification_; }

    NotificationWindow GetNotificationWindow() const { return notificationWindow_; }
    void SetNotificationWindow(NotificationWindow window) { notificationWindow_ = window; }

    // A further channel, made by make, watching names, its change alerts of severity; a name
    // already taken keeps its channel, and no maker or none made adds nothing. Channels raise
    // their alerts in the order added.
    void AddChannel(const std::string& name, AlertChannelFactory make, const AttributeNames& names,
                    AlertSeverity severity);
    bool HasChannel(const std::string& name) const;
    // Raises alert through the named channel; false when there is none of that name.
    bool Tell(const std::string& channel, const Alert& alert);
    // The attribute names a channel watches, as the snapshots' change texts know them; used from
    // the next notification. A channel that does not exist watches nothing.
    const AttributeNames& Watched(const std::string& channel) const;
    void SetWatched(const std::string& channel, const AttributeNames& names);
    const AttributeNames& BalloonList() const { return Watched(kBalloonChannel); }
    void SetBalloonList(const AttributeNames& names) { SetWatched(kBalloonChannel, names); }
    const AttributeNames& DialogList() const { return Watched(kWarningBoxChannel); }
    void SetDialogList(const AttributeNames& names) { SetWatched(kWarningBoxChannel, names); }

    // Warning box threads still running: at most one per drive.
    std::size_t OpenWarningBoxes();

private:
    struct Route {
        std::string name;
        std::unique_ptr<IAlertChannel> channel;
        AttributeNames watched;
        AlertSeverity severity;
    };
    void CheckDrive(std::size_t index, const QXStatusPtr& current);
    void CheckAnswering(const StatusList& statuses, const DriveStates& states);
    Route* Find(const std::string& name);

    NotificationWindow notificationWindow_ = nullptr;
    StatusList baseline_;
    std::vector<bool> answering_;  // per drive: whether it answered at the last notification
    bool firstNotification_ = true;
    std::vector<Route> routes_;
};

// The title of every balloon and the caption of every warning box.
extern const wchar_t kAlertTitle[];

// The attribute lists a new alert starts with; the event log files the changes of both.
AttributeNames DefaultBalloonList();
AttributeNames DefaultDialogList();
AttributeNames DefaultEventLogList();
// The lists with the watched names of the standard-wear SATA and NVMe families added (when not
// there yet): the available spare raises a balloon; reallocated sectors, media errors and a
// critical warning a box.
AttributeNames WithAllSSDsBalloonDefaults(AttributeNames names);
AttributeNames WithAllSSDsDialogDefaults(AttributeNames names);

// The balloon lines that say a drive stopped answering and answers again.
std::string StoppedAnsweringText(const CSSDStatus& drive);
std::string AnsweringAgainText(const CSSDStatus& drive);
