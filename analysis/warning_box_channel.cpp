#include "analysis/alert_channel.h"

#include "util/debug_log.h"
#include "util/text_convert.h"

namespace {

std::uint32_t BoxIcon(AlertSeverity severity)
{
    switch (severity) {
    case AlertSeverity::kInformation:
        return kMbIconInformation;
    case AlertSeverity::kError:
        return kMbIconError;
    case AlertSeverity::kWarning:
        break;
    }
    return kMbIconWarning;
}

// A box's text as one trace line: its lines joined by " | ".
std::string BoxTraceText(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            line += " | ";
        } else if (c != '\r') {
            line += c;
        }
    }
    while (line.size() >= 3 && line.compare(line.size() - 3, 3, " | ") == 0) {
        line.erase(line.size() - 3);
    }
    return line;
}

void TraceBoxOutcome(WarningBoxOutcome outcome, const std::string& text)
{
    switch (outcome) {
    case WarningBoxOutcome::kOpened:
        return;
    case WarningBoxOutcome::kWaiting:
        DebugLine("Alert box of the drive still open; this alert waits for it to close: " + BoxTraceText(text));
        return;
    case WarningBoxOutcome::kReplacedWaiting:
        DebugLine("Alert box of the drive still open; this alert takes the place of the one waiting, whose "
                  "changes it includes: " + BoxTraceText(text));
        return;
    case WarningBoxOutcome::kNotStarted:
        DebugLine("Alert box not shown, its thread did not start: " + BoxTraceText(text));
        return;
    }
}

// Warning boxes on threads of their own, at most one open per drive.
class WarningBoxChannel : public IAlertChannel {
public:
    // While the drive's box is open, a newer alert waits behind it, measured from the baseline
    // the open box was measured from: the box shown next then holds every change since, also
    // those of an alert that waited before and was replaced.
    void Raise(const Alert& alert) override
    {
        if (alert.drive >= boxBaselines_.size()) {
            boxBaselines_.resize(alert.drive + 1);
        }
        std::string shown = alert.text;
        const QXStatusPtr& openBoxBase = boxBaselines_[alert.drive];
        if (boxes_.IsOpen(alert.drive) && openBoxBase) {
            if (alert.current) {
                const std::string sinceOpenBox = alert.current->ChangeText(*openBoxBase, alert.watched);
                // Values back where the open box's baseline had them leave only this alert's own text.
                if (!sinceOpenBox.empty()) {
                    shown = sinceOpenBox;
                }
            }
        } else {
            boxBaselines_[alert.drive] = alert.base;
        }
        WarningBoxRequest request;
        request.caption = alert.title;
        request.text = ToWide(shown);
        request.style = kMbOk | BoxIcon(alert.severity) | kMbSetForeground;
        TraceBoxOutcome(boxes_.Open(alert.drive, request), shown);
    }

    std::size_t OpenCount() override { return boxes_.OpenCount(); }

private:
    std::vector<QXStatusPtr> boxBaselines_;  // per drive: what its open box was measured from
    WarningBoxes boxes_;
};

}  // namespace

std::unique_ptr<IAlertChannel> MakeWarningBoxChannel(const AlertChannelContext&)
{
    return std::make_unique<WarningBoxChannel>();
}
