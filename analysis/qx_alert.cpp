/*
 * Compares each new list of drive snapshots with a stored baseline and raises alerts through a
 * list of routes, each a channel with its own watched names and severity. A notification first
 * goes through CheckAnswering, which reports drives that fell silent or came back, then through
 * CheckDrive for each drive with a snapshot. The first notification only records the baseline,
 * unless SetBaseline has supplied one before. A drive's baseline moves when an alert is raised for
 * it, so later changes are measured from what the user was last told.
 */
#include "analysis/qx_alert.h"

#include "status/snapshot_text.h"
#include "status/ssd_status.h"

#include <algorithm>
#include <initializer_list>

const wchar_t kAlertTitle[] = L"QXMonitor Alert";
const char kBalloonChannel[] = "Balloon";
const char kWarningBoxChannel[] = "WarningBox";
// The constructor does not add a channel of this name; until AddChannel does, Tell returns false
// for it and Watched gives an empty list.
const char kEventLogChannel[] = "EventLog";

AttributeNames DefaultBalloonList()
{
    return {"Good Block Count"};
}

AttributeNames DefaultDialogList()
{
    return {"ECC Fail Count",           "Program Failure Block Count", "Erase Failure Block Count",
            "Read Failure Block Count", "Bad Block Full Flag",         "Read Error Rate"};
}

// The balloon's one name followed by the box's six; the two lists share no name, so nothing is
// filtered.
AttributeNames DefaultEventLogList()
{
    AttributeNames names = DefaultBalloonList();
    const AttributeNames dialog = DefaultDialogList();
    names.insert(names.end(), dialog.begin(), dialog.end());
    return names;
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

// Works on its own copy and appends only names not yet there, so applying it twice changes nothing
// and the existing order stays.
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

// Made at the first call and destroyed at program exit.
CQXAlert& CQXAlert::Instance()
{
    static CQXAlert alert;
    return alert;
}

// A change of the balloon's names is news, one of the box's names a warning.
CQXAlert::CQXAlert()
{
    // The order here is the order of the routes, so for one drive the balloon is raised before the
    // box.
    AddChannel(kBalloonChannel, MakeBalloonChannel, DefaultBalloonList(), AlertSeverity::kInformation);
    AddChannel(kWarningBoxChannel, MakeWarningBoxChannel, DefaultDialogList(), AlertSeverity::kWarning);
}

CQXAlert::~CQXAlert() = default;

void CQXAlert::AddChannel(const std::string& name, AlertChannelFactory make, const AttributeNames& names,
                          AlertSeverity severity)
{
    if (make == nullptr || HasChannel(name)) {
        return;
    }
    AlertChannelContext context;
    // The member's address, not its value: the constructor makes its channels before
    // SetNotificationWindow can be called. The pointer holds because the alert cannot be copied.
    context.notificationWindow = &notificationWindow_;
    std::unique_ptr<IAlertChannel> channel = make(context);
    if (channel) {
        routes_.push_back(Route{name, std::move(channel), names, severity});
    }
}

bool CQXAlert::Tell(const std::string& channel, const Alert& alert)
{
    Route* route = Find(channel);
    if (route == nullptr) {
        return false;
    }
    route->channel->Raise(alert);
    return true;
}

bool CQXAlert::HasChannel(const std::string& name) const
{
    return std::any_of(routes_.begin(), routes_.end(), [&](const Route& route) { return route.name == name; });
}

// The pointer leads into routes_, so it must not be kept across AddChannel, which may move the
// routes.
CQXAlert::Route* CQXAlert::Find(const std::string& name)
{
    for (Route& route : routes_) {
        if (route.name == name) {
            return &route;
        }
    }
    return nullptr;
}

const AttributeNames& CQXAlert::Watched(const std::string& channel) const
{
    // Static because a reference is returned, which must outlive the call.
    static const AttributeNames none;
    for (const Route& route : routes_) {
        if (route.name == channel) {
            return route.watched;
        }
    }
    return none;
}

// The baseline stays as it is, so a newly watched name may alert at the next notification for a
// change that came before this call. An unknown channel is ignored.
void CQXAlert::SetWatched(const std::string& channel, const AttributeNames& names)
{
    if (Route* route = Find(channel)) {
        route->watched = names;
    }
}

std::size_t CQXAlert::OpenWarningBoxes()
{
    std::size_t open = 0;
    for (Route& route : routes_) {
        open += route.channel->OpenCount();
    }
    return open;
}

// The subject must not be null.
void CQXAlert::Update(CQXSmart* subject)
{
    UpdateFrom(subject->Statuses(), subject->States());
}

void CQXAlert::UpdateFrom(const StatusList& statuses)
{
    // A drive last recorded as silent therefore counts as answering again.
    UpdateFrom(statuses, DriveStates(statuses.size(), DriveState::Answering));
}

void CQXAlert::UpdateFrom(const StatusList& statuses, const DriveStates& states)
{
    // Runs on the first notification too, to record who answers, and must come before the flag is
    // cleared, because it reads it.
    CheckAnswering(statuses, states);
    if (firstNotification_) {
        baseline_ = statuses;
        firstNotification_ = false;
        return;
    }
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // A drive without a snapshot is passed over and keeps its baseline.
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
    std::size_t firstDrive = 0;
    for (std::size_t i = 0; i < statuses.size() && i < states.size(); ++i) {
        const bool answering = states[i] == DriveState::Answering;
        // The index rises by one from 0, so the new entry lands exactly at i.
        if (i >= answering_.size()) {
            answering_.push_back(answering);
            continue;
        }
        // A drive without a status has no heading or model to report; its new state is still
        // recorded below, so that change is not told later.
        if (answering != answering_[i] && !first && statuses[i] && statuses[i]->GetSSDStatus() != nullptr) {
            const CSSDStatus& drive = *statuses[i]->GetSSDStatus();
            // Tested before the line is added, so it keeps the first changed drive: if drives 1
            // and 3 change, the shared balloon carries both texts and the index 1.
            firstDrive = text.empty() ? i : firstDrive;
            const std::string line = answering ? AnsweringAgainText(drive) : StoppedAnsweringText(drive);
            text += line;
            Alert notice;
            notice.topic = answering ? AlertTopic::kAnsweringAgain : AlertTopic::kStoppedAnswering;
            notice.severity = answering ? AlertSeverity::kInformation : AlertSeverity::kWarning;
            notice.drive = i;
            notice.driveNumber = drive.DriveNumber();
            notice.model = drive.Model();
            notice.title = kAlertTitle;
            notice.text = line;
            for (Route& route : routes_) {
                // These channels get one notice per drive, with topic and severity; the balloon's
                // combined notice follows after the loop.
                if (route.channel->TakesNotices()) {
                    route.channel->Raise(notice);
                }
            }
        }
        answering_[i] = answering;
    }
    Route* balloon = Find(kBalloonChannel);
    if (!text.empty() && balloon != nullptr) {
        // Each line ends in a newline; the last one would leave an empty line in the balloon.
        text.pop_back();
        Alert notice;
        notice.drive = firstDrive;
        notice.title = kAlertTitle;
        notice.text = text;
        balloon->channel->Raise(notice);
    }
}

// With the first notification ended, the next UpdateFrom already compares and may alert.
void CQXAlert::SetBaseline(const StatusList& statuses)
{
    baseline_ = statuses;
    firstNotification_ = false;
}

// Every channel's text is measured against the same baseline before any alert moves it. A drive
// without a baseline takes its current snapshot as one, without an alert.
void CQXAlert::CheckDrive(std::size_t index, const QXStatusPtr& current)
{
    // The list may have grown since the baseline was taken; the added entries are empty and are
    // filled below.
    if (index >= baseline_.size()) {
        baseline_.resize(index + 1);
    }
    // A copy, because the loop below replaces the entry while the alerts of later channels still
    // need the old snapshot.
    const QXStatusPtr base = baseline_[index];
    if (!base) {
        baseline_[index] = current;
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(routes_.size());
    for (const Route& route : routes_) {
        texts.push_back(current->ChangeText(*base, route.watched));
    }
    for (std::size_t r = 0; r < routes_.size(); ++r) {
        // No text means that nothing this channel watches has changed. If that holds for every
        // channel, the baseline stays where it is.
        if (texts[r].empty()) {
            continue;
        }
        Alert alert;
        alert.severity = routes_[r].severity;
        alert.drive = index;
        alert.title = kAlertTitle;
        alert.text = texts[r];
        alert.driveNumber = current->GetSSDStatus()->DriveNumber();
        alert.model = current->GetSSDStatus()->Model();
        alert.base = base;
        alert.current = current;
        alert.watched = routes_[r].watched;
        routes_[r].channel->Raise(alert);
        // Moves for all channels at once, which loses nothing, as their texts are already made. If
        // a count falls from 100 to 99 and alerts, the next snapshot at 99 is silent.
        baseline_[index] = current;
    }
}
