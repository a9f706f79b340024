/*
 * Turns alerts into events of the Windows event log. Raise picks the event kind from the alert's
 * topic and passes the drive, the model and, for kinds with three inserts, the changed text, the
 * reasons or the verdict. The log is fetched through EventLog at each alert, and the result of
 * Report is not passed on.
 */
#include "analysis/alert_channel.h"
#include "analysis/event_log.h"
#include "analysis/health_verdict.h"

#include "util/text_convert.h"

namespace {

std::wstring DriveInsert(const Alert& alert)
{
    return L"#" + std::to_wstring(alert.driveNumber);
}

std::string WithoutLastLineEnd(std::string text)
{
    // Only the end is trimmed: "a\r\nb\r\n" becomes "a\r\nb", and a text of nothing but line ends
    // becomes empty.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The Windows event log: each alert filed under its own event id, so that collectors and
// forwarding rules select by id (event_ids.h).
class EventLogChannel : public IAlertChannel {
public:
    void Raise(const Alert& alert) override
    {
        const std::wstring drive = DriveInsert(alert);
        const std::wstring model = ToWide(alert.model);
        switch (alert.topic) {
        case AlertTopic::kValueChanged:
            EventLog().Report(kEventValueChanged, {drive, model, ToWide(WithoutLastLineEnd(alert.text))});
            return;
        case AlertTopic::kStoppedAnswering:
            // Two inserts here, three in the other topics' events: the list must agree with the
            // kind's count in event_ids.h.
            EventLog().Report(kEventDriveLost, {drive, model});
            return;
        case AlertTopic::kAnsweringAgain:
            EventLog().Report(kEventDriveBack, {drive, model});
            return;
        case AlertTopic::kVerdictWorse:
            // Any severity other than kError is filed as Caution.
            EventLog().Report(alert.severity == AlertSeverity::kError ? kEventVerdictBad : kEventVerdictCaution,
                              {drive, model, ToWide(alert.reasons)});
            return;
        case AlertTopic::kVerdictRecovered:
            EventLog().Report(kEventVerdictRecovered, {drive, model, ToWide(alert.verdict)});
            return;
        }
    }

    bool TakesNotices() const override { return true; }
};

}  // namespace

std::unique_ptr<IAlertChannel> MakeEventLogChannel(const AlertChannelContext&)
{
    return std::make_unique<EventLogChannel>();
}
