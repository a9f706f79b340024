/*
 * Turns status notifications into user alerts. Update passes the subject's statuses and states to
 * UpdateFrom, which first handles drives that stopped or resumed answering, then compares each
 * present snapshot with that drive's baseline. Baselines, answering flags and open-box baselines
 * are separate lists matched by position, so a drive has to keep its index from one call to the
 * next. Balloon texts go to ShowBalloon, box texts through warningBoxes_, whose outcome is traced
 * unless the box simply opened.
 */
#include "analysis/qx_alert.h"

#include "status/snapshot_text.h"
#include "status/ssd_status.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <algorithm>
#include <initializer_list>

const wchar_t kAlertTitle[] = L"QXMonitor Alert";

namespace {

// A change text as one trace line: its lines joined by " | ".
std::string TraceText(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            line += " | ";
        } else if (c != '\r') {
            line += c;
        }
    }
    // Trailing line ends have become separators too, and several may follow each other: "a\n\n"
    // gives "a |  | ", which two passes cut back to "a".
    while (line.size() >= 3 && line.compare(line.size() - 3, 3, " | ") == 0) {
        line.erase(line.size() - 3);
    }
    return line;
}

void TraceWarningBoxOutcome(WarningBoxOutcome outcome, const std::string& text)
{
    switch (outcome) {
    case WarningBoxOutcome::kOpened:
        return;
    case WarningBoxOutcome::kWaiting:
        DebugLine("Alert box of the drive still open; this alert waits for it to close: " + TraceText(text));
        return;
    case WarningBoxOutcome::kReplacedWaiting:
        DebugLine("Alert box of the drive still open; this alert takes the place of the one waiting, whose "
                  "changes it includes: " + TraceText(text));
        return;
    case WarningBoxOutcome::kNotStarted:
        DebugLine("Alert box not shown, its thread did not start: " + TraceText(text));
        return;
    }
}

}  // namespace

AttributeNames DefaultBalloonList()
{
    return {"Good Block Count"};
}

AttributeNames DefaultDialogList()
{
    return {"ECC Fail Count",           "Program Failure Block Count", "Erase Failure Block Count",
            "Read Failure Block Count", "Bad Block Full Flag",         "Read Error Rate"};
}

std::string StoppedAnsweringText(const CSSDStatus& drive)
{
    return ChangeHeading(drive) + "Not answering; its last values are kept.\n";
}

std::string AnsweringAgainText(const CSSDStatus& drive)
{
    return ChangeHeading(drive) + "Answering again.\n";
}

namespace {

// Works on its own copy and appends missing names in the given order, so applying it twice adds
// nothing.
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
    // With 16-bit wchar_t, a high surrogate in the last kept place has its other half beyond the
    // cut, so it is dropped as well and the text ends one unit short of the limit.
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
    UpdateFrom(subject->Statuses(), subject->States());
}

void CQXAlert::UpdateFrom(const StatusList& statuses)
{
    // One state per status, because CheckAnswering stops at the shorter of the two lists.
    UpdateFrom(statuses, DriveStates(statuses.size(), DriveState::Answering));
}

void CQXAlert::UpdateFrom(const StatusList& statuses, const DriveStates& states)
{
    // Must run before firstNotification_ is cleared below, since CheckAnswering reads it to stay
    // silent on the first call.
    CheckAnswering(statuses, states);
    if (firstNotification_) {
        baseline_ = statuses;
        firstNotification_ = false;
        return;
    }
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // A drive without a snapshot this time keeps its old baseline, so its next snapshot is
        // compared with that.
        if (statuses[i]) {
            CheckDrive(i, statuses[i]);
        }
    }
}

// All drives that changed in one notification share one balloon: a second balloon would replace
// the first at once.
void CQXAlert::CheckAnswering(const StatusList& statuses, const DriveStates& states)
{
    const bool first = firstNotification_;
    std::string text;
    for (std::size_t i = 0; i < statuses.size() && i < states.size(); ++i) {
        const bool answering = states[i] == DriveState::Answering;
        // Indices rise from 0 and each earlier one already has an entry, so push_back lands
        // exactly at i.
        if (i >= answering_.size()) {
            answering_.push_back(answering);
            continue;
        }
        if (answering != answering_[i] && !first && statuses[i] && statuses[i]->GetSSDStatus() != nullptr) {
            const CSSDStatus& drive = *statuses[i]->GetSSDStatus();
            text += answering ? AnsweringAgainText(drive) : StoppedAnsweringText(drive);
        }
        // Stored even when no line was written, so a change passed over for lack of a status is
        // not announced later.
        answering_[i] = answering;
    }
    if (!text.empty()) {
        // Each line ends in a newline; the last one would leave the balloon with an empty line.
        text.pop_back();
        ShowBalloonText(text);
    }
}

void CQXAlert::SetBaseline(const StatusList& statuses)
{
    // The answering flags are left alone: drives without one yet get it silently at the next
    // notification.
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
    // A copy of the pointer, not a reference: the balloon branch may overwrite the slot, and the
    // box branch still needs the old snapshot.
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
        ShowWarningBox(index, *current, base, dialog);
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

// While the drive's box is open, a newer alert waits behind it, measured from the baseline the
// open box was measured from: the box shown next then holds every change since, also those of
// an alert that waited before and was replaced.
void CQXAlert::ShowWarningBox(std::size_t index, const CQXStatus& current, const QXStatusPtr& base,
                              const std::string& text)
{
    if (index >= boxBaselines_.size()) {
        boxBaselines_.resize(index + 1);
    }
    WarningBoxRequest request;
    request.caption = kAlertTitle;
    std::string shown = text;
    // Example: a watched count goes from 3 to 4 and opens a box, then reaches 5 while it is open.
    // The drive's baseline is already at 4, but the box baseline is still 3, so the waiting text
    // covers 3 to 5.
    if (warningBoxes_.IsOpen(index) && boxBaselines_[index]) {
        const std::string sinceOpenBox = current.ChangeText(*boxBaselines_[index], dialogList_);
        // Values back where the open box's baseline had them leave only this alert's own text.
        if (!sinceOpenBox.empty()) {
            shown = sinceOpenBox;
        }
    } else {
        // With no box open, measuring starts afresh from the baseline this alert's text was made
        // against.
        boxBaselines_[index] = base;
    }
    request.text = ToWide(shown);
    TraceWarningBoxOutcome(warningBoxes_.Open(index, request), shown);
}
