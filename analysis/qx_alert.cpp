#include "analysis/qx_alert.h"

#include "util/text_convert.h"

#include <algorithm>
#include <initializer_list>

const wchar_t kAlertTitle[] = L"QXMonitor Alert";

AttributeNames DefaultBalloonList()
{
    return {"Good Block Count"};
}

AttributeNames DefaultDialogList()
{
    return {"ECC Fail Count",           "Program Failure Block Count", "Erase Failure Block Count",
            "Read Failure Block Count", "Bad Block Full Flag",         "Read Error Rate"};
}

namespace {

AttributeNames WithNames(AttributeNames names, std::initializer_list<const char*> added)
{
    for (const char* name : added) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
    }
    return names;
}

}  // namespace

AttributeNames WithAllSSDsBalloonDefaults(AttributeNames names)
{
    return WithNames(std::move(names), {"Available Spare"});
}

AttributeNames WithAllSSDsDialogDefaults(AttributeNames names)
{
    return WithNames(std::move(names), {"Reallocated Sectors", "Media Errors", "Critical Warning"});
}

std::wstring BalloonText(const std::wstring& body)
{
    if (body.size() <= kBalloonTextLength) {
        return body;
    }
    std::size_t length = kBalloonTextLength;
    const wchar_t last = body[length - 1];
    if (sizeof(wchar_t) == 2 && last >= 0xD800 && last <= 0xDBFF) {
        --length;
    }
    return body.substr(0, length);
}

CQXAlert& CQXAlert::Instance()
{
    static CQXAlert alert;
    return alert;
}

CQXAlert::CQXAlert() : balloonList_(DefaultBalloonList()), dialogList_(DefaultDialogList()) {}

CQXAlert::~CQXAlert() = default;

void CQXAlert::Update(CQXSmart* subject)
{
    UpdateFrom(subject->Statuses());
}

void CQXAlert::UpdateFrom(const StatusList& statuses)
{
    if (firstNotification_) {
        baseline_ = statuses;
        firstNotification_ = false;
        return;
    }
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i]) {
            CheckDrive(i, statuses[i]);
        }
    }
}

void CQXAlert::SetBaseline(const StatusList& statuses)
{
    baseline_ = statuses;
    firstNotification_ = false;
}

// Both texts are measured against the same baseline before either alert moves it. A drive
// without a baseline takes its current snapshot as one, without an alert.
void CQXAlert::CheckDrive(std::size_t index, const QXStatusPtr& current)
{
    if (index >= baseline_.size()) {
        baseline_.resize(index + 1);
    }
    const QXStatusPtr base = baseline_[index];
    if (!base) {
        baseline_[index] = current;
        return;
    }
    const std::string balloon = current->ChangeText(*base, balloonList_);
    const std::string dialog = current->ChangeText(*base, dialogList_);
    if (!balloon.empty()) {
        ShowBalloonText(balloon);
        baseline_[index] = current;
    }
    if (!dialog.empty()) {
        ShowWarningBox(dialog);
        baseline_[index] = current;
    }
}

void CQXAlert::ShowBalloonText(const std::string& text) const
{
    BalloonRequest request;
    request.window = notificationWindow_;
    request.text = BalloonText(ToWide(text));
    request.title = kAlertTitle;
    ShowBalloon(request);
}

void CQXAlert::ShowWarningBox(const std::string& text)
{
    WarningBoxRequest request;
    request.text = ToWide(text);
    request.caption = kAlertTitle;
    warningBoxes_.Open(request);
}
