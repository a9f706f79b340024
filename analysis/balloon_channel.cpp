/*
 * Turns an alert into one balloon request and hands it to ShowBalloon, whose result is dropped.
 * The severity picks the icon, and the text is converted to wide characters before it is cut, so
 * the limit counts wchar_t units.
 */
#include "analysis/alert_channel.h"

#include "util/text_convert.h"

namespace {

std::uint32_t BalloonIcon(AlertSeverity severity)
{
    switch (severity) {
    case AlertSeverity::kWarning:
        return kNiifWarning;
    case AlertSeverity::kError:
        return kNiifError;
    case AlertSeverity::kInformation:
        break;
    }
    return kNiifInfo;
}

// A balloon from the notification icon; a newer balloon takes the place of the one shown.
class BalloonChannel : public IAlertChannel {
public:
    explicit BalloonChannel(const AlertChannelContext& context) : window_(context.notificationWindow) {}

    void Raise(const Alert& alert) override
    {
        BalloonRequest request;
        request.window = window_ != nullptr ? *window_ : nullptr;
        request.text = BalloonText(ToWide(alert.text));
        request.title = alert.title;
        request.infoFlags = BalloonIcon(alert.severity);
        ShowBalloon(request);
    }

private:
    // Points at the caller's handle, which must outlive the channel: Raise reads it anew for each
    // alert.
    const NotificationWindow* window_;
};

}  // namespace

std::unique_ptr<IAlertChannel> MakeBalloonChannel(const AlertChannelContext& context)
{
    return std::make_unique<BalloonChannel>(context);
}

std::wstring BalloonText(const std::wstring& body)
{
    if (body.size() <= kBalloonTextLength) {
        return body;
    }
    std::size_t length = kBalloonTextLength;
    const wchar_t last = body[length - 1];
    // Only a 16-bit wchar_t has surrogate pairs. With 300 units and a high surrogate at index 254,
    // 254 units are kept.
    if (sizeof(wchar_t) == 2 && last >= 0xD800 && last <= 0xDBFF) {
        --length;
    }
    return body.substr(0, length);
}
