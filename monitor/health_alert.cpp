/*
 * Judges each drive on every update and tells the user when its health level changes. UpdateFrom
 * compares the new verdict with the last known level in told_ and calls Tell, which builds one
 * alert and sends it to the channels switched on. The per-drive lists are matched by index, so a
 * drive must keep its place in the status list between updates.
 */
#include "monitor/health_alert.h"

#include "monitor/drive_health.h"

#include <utility>

namespace {

bool IsKnown(HealthLevel level)
{
    return level != HealthLevel::Unknown;
}

// Puts the reasons on one line; HealthAlertText gives each its own.
std::string JoinedReasons(const HealthVerdict& verdict)
{
    std::string joined;
    for (const HealthReason& reason : verdict.reasons) {
        joined += (joined.empty() ? "" : "; ") + reason.text;
    }
    return joined;
}

}  // namespace

std::string HealthAlertText(const CSSDStatus& drive, const HealthVerdict& verdict)
{
    std::string text = "Drive #" + std::to_string(drive.DriveNumber()) + " (" + drive.Model() + ")\nHealth: " +
                       HealthLevelName(verdict.level);
    for (const HealthReason& reason : verdict.reasons) {
        text += "\n" + reason.text;
    }
    return text;
}

HealthAlert::HealthAlert(CQXAlert& alert, HealthLimits limits, HealthAlertChannels channels)
    : alert_(alert), limits_(limits), channels_(channels)
{
}

// New limits count from the next update. told_ is kept, so a level that changes through the limits
// alone is told like any other change.
void HealthAlert::TakeSettings(const HealthLimits& limits, const HealthAlertChannels& channels)
{
    limits_ = limits;
    channels_ = channels;
}

void HealthAlert::Update(CQXSmart* subject)
{
    UpdateFrom(subject->Statuses(), subject->States());
}

void HealthAlert::UpdateFrom(const CQXSmart::StatusList& statuses, const DriveStates& states)
{
    verdicts_.resize(statuses.size());
    told_.resize(statuses.size());
    firstSight_.resize(statuses.size());
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (!statuses[i]) {
            // Clears the verdict but not told_, so a drive that returns is compared with its level
            // before the gap.
            verdicts_[i] = HealthVerdict();
            continue;
        }
        // The first status seen stays as the baseline that JudgeDrive gets on each later update.
        if (!firstSight_[i]) {
            firstSight_[i] = statuses[i];
        }
        const CSSDStatus& drive = *statuses[i]->GetSSDStatus();
        // A state list shorter than the statuses counts the remaining drives as answering.
        const DriveState state = i < states.size() ? states[i] : DriveState::Answering;
        verdicts_[i] = JudgeDrive(drive, state, firstSight_[i]->GetSSDStatus(), limits_);
        const HealthLevel now = verdicts_[i].level;
        // Unknown leaves told_ alone: Good, Unknown, Caution is told once, as Good to Caution.
        if (!IsKnown(now)) {
            continue;
        }
        const std::optional<HealthLevel> before = told_[i];
        // Recorded even when nothing is told, so a drive first seen at Caution is silent then but
        // told when it turns Bad.
        told_[i] = now;
        if (!before) {
            // First sight: only a drive already Bad is news.
            if (now == HealthLevel::Bad) {
                Tell(i, drive, verdicts_[i], false);
            }
        } else if (Severity(now) > Severity(*before)) {
            Tell(i, drive, verdicts_[i], false);
        } else if (Severity(now) < Severity(*before)) {
            Tell(i, drive, verdicts_[i], true);
        }
    }
}

void HealthAlert::Tell(std::size_t index, const CSSDStatus& drive, const HealthVerdict& verdict, bool recovered)
{
    Alert alert;
    alert.topic = recovered ? AlertTopic::kVerdictRecovered : AlertTopic::kVerdictWorse;
    // Recovery comes first: Bad to Caution is information, not a warning.
    alert.severity = recovered                             ? AlertSeverity::kInformation
                     : verdict.level == HealthLevel::Bad ? AlertSeverity::kError
                                                           : AlertSeverity::kWarning;
    alert.drive = index;
    alert.driveNumber = drive.DriveNumber();
    alert.model = drive.Model();
    alert.verdict = HealthLevelName(verdict.level);
    alert.reasons = JoinedReasons(verdict);
    alert.title = kAlertTitle;
    alert.text = HealthAlertText(drive, verdict);
    if (channels_.balloon) {
        alert_.Tell(kBalloonChannel, alert);
    }
    // The box is kept for a drive that is Bad; balloon and event log also get recoveries.
    if (channels_.box && !recovered && verdict.level == HealthLevel::Bad) {
        alert_.Tell(kWarningBoxChannel, alert);
    }
    if (channels_.eventLog) {
        alert_.Tell(kEventLogChannel, alert);
    }
}
