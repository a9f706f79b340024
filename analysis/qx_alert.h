#pragma once
// Tells the user when a watched health value of a drive changes: a balloon for the attributes
// of the balloon list, a warning box for those of the dialog list, each measured against the
// drive's baseline snapshot, which moves to the snapshot that raised an alert. A drive has at
// most one warning box open; a newer alert of that drive waits for it to close. A balloon also
// tells when a drive stops answering and when it answers again, once each time.
#include "analysis/alert_display.h"
#include "core/qx_smart.h"
#include "core/subject.h"
#include "status/qx_status.h"

#include <vector>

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
    // Attribute names as the snapshots' change texts know them; used from the next notification.
    const AttributeNames& BalloonList() const { return balloonList_; }
    void SetBalloonList(const AttributeNames& names) { balloonList_ = names; }
    const AttributeNames& DialogList() const { return dialogList_; }
    void SetDialogList(const AttributeNames& names) { dialogList_ = names; }

    // Warning box threads still running: at most one per drive.
    std::size_t OpenWarningBoxes() { return warningBoxes_.OpenCount(); }

private:
    void CheckDrive(std::size_t index, const QXStatusPtr& current);
    void CheckAnswering(const StatusList& statuses, const DriveStates& states);
    void ShowBalloonText(const std::string& text) const;
    void ShowWarningBox(std::size_t index, const CQXStatus& current, const QXStatusPtr& base,
                        const std::string& text);

    NotificationWindow notificationWindow_ = nullptr;
    StatusList baseline_;
    std::vector<bool> answering_;  // per drive: whether it answered at the last notification
    bool firstNotification_ = true;
    AttributeNames balloonList_;
    AttributeNames dialogList_;
    StatusList boxBaselines_;  // per drive: what its open warning box was measured from
    WarningBoxes warningBoxes_;
};

// The title of every balloon and the caption of every warning box.
extern const wchar_t kAlertTitle[];

// The attribute lists a new alert starts with.
AttributeNames DefaultBalloonList();
AttributeNames DefaultDialogList();
// The lists with the watched names of the standard-wear SATA and NVMe families added (when not
// there yet): the available spare raises a balloon; reallocated sectors, media errors and a
// critical warning a box.
AttributeNames WithAllSSDsBalloonDefaults(AttributeNames names);
AttributeNames WithAllSSDsDialogDefaults(AttributeNames names);

// The balloon lines that say a drive stopped answering and answers again.
std::string StoppedAnsweringText(const CSSDStatus& drive);
std::string AnsweringAgainText(const CSSDStatus& drive);

// body cut to what a balloon holds, never between the two halves of a surrogate pair.
std::wstring BalloonText(const std::wstring& body);
