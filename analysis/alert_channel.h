#pragma once
// One way an alert reaches the user: a balloon from the notification icon, a warning box, and
// whatever comes next. An alert goes to every channel the settings choose; each channel watches
// the attribute names of its own list and shows the alert in its own way.
#include "analysis/alert_display.h"
#include "status/qx_status.h"

#include <cstddef>
#include <memory>
#include <string>

enum class AlertSeverity { kInformation, kWarning, kError };

struct Alert {
    AlertSeverity severity = AlertSeverity::kInformation;
    std::size_t drive = 0;  // the drive index (of the first drive, for a notice of several)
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
};

// What the program gives a channel when it makes one.
struct AlertChannelContext {
    const NotificationWindow* notificationWindow = nullptr;  // set when the notification icon exists
};
using AlertChannelFactory = std::unique_ptr<IAlertChannel> (*)(const AlertChannelContext& context);

// The channels there are, each in a file of its own.
std::unique_ptr<IAlertChannel> MakeBalloonChannel(const AlertChannelContext& context);
std::unique_ptr<IAlertChannel> MakeWarningBoxChannel(const AlertChannelContext& context);

// body cut to what a balloon holds, never between the two halves of a surrogate pair.
std::wstring BalloonText(const std::wstring& body);
