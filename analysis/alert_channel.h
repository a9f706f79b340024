#pragma once
// One way an alert reaches the user: a balloon from the notification icon, a warning box, and
// whatever comes next. An alert goes to every channel the settings choose; each channel watches
// the attribute names of its own list and shows the alert in its own way.
#include "analysis/alert_display.h"
#include "status/qx_status.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

enum class AlertSeverity { kInformation, kWarning, kError };

// What an alert tells: a channel that files alerts by kind (the event log) tells them apart.
enum class AlertTopic {
    kValueChanged,       // watched values changed
    kStoppedAnswering,   // the drive stopped answering
    kAnsweringAgain,     // ... and answers again
    kVerdictWorse,       // the drive's health verdict got worse (Caution: warning, Bad: error)
    kVerdictRecovered,   // ... or better again
};

struct Alert {
    AlertSeverity severity = AlertSeverity::kInformation;
    AlertTopic topic = AlertTopic::kValueChanged;
    std::size_t drive = 0;  // the drive index (of the first drive, for a notice of several)
    std::int32_t driveNumber = -1;  // the drive's number and model, where the alert is of one drive
    std::string model;
    std::string verdict;    // a verdict's alerts: "Good", "Caution", "Bad"
    std::string reasons;    // ... and its reasons, joined by "; "
    std::wstring title;
    std::string text;  // English, lines separated by "\n"
    // For the change of watched values: the snapshots it was measured between and the names
    // watched, so that a channel that holds alerts back can fold a later one into what it shows.
    QXStatusPtr base;
    QXStatusPtr current;
    AttributeNames watched;
};

class IAlertChannel {
public:
    virtual ~IAlertChannel() = default;
    // Returns at once; a failure to show is traced, not reported.
    virtual void Raise(const Alert& alert) = 0;
    // Alerts still shown that wait for the user (open warning boxes).
    virtual std::size_t OpenCount() { return 0; }
    // Whether the channel also takes a notice per drive that stops or starts answering (the
    // balloon takes one notice for all of them instead).
    virtual bool TakesNotices() const { return false; }
};

// What the program gives a channel when it makes one.
struct AlertChannelContext {
    const NotificationWindow* notificationWindow = nullptr;  // set when the notification icon exists
};
using AlertChannelFactory = std::unique_ptr<IAlertChannel> (*)(const AlertChannelContext& context);

// The channels there are, each in a file of its own.
std::unique_ptr<IAlertChannel> MakeBalloonChannel(const AlertChannelContext& context);
std::unique_ptr<IAlertChannel> MakeWarningBoxChannel(const AlertChannelContext& context);
std::unique_ptr<IAlertChannel> MakeEventLogChannel(const AlertChannelContext& context);

// body cut to what a balloon holds, never between the two halves of a surrogate pair.
std::wstring BalloonText(const std::wstring& body);
