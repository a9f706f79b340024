#pragma once
// Tells the user when a drive's health verdict gets worse: a balloon names the drive, the new
// verdict and its reasons with the warning (Caution) or error (Bad) icon, a Bad drive also opens
// a warning box, and the event log files each change; a recovery is told once by a balloon.
// Nothing repeats while a verdict stays; at start a drive already Bad is told once. A drive that
// cannot be judged (Unknown) is told by the answering notices instead and changes nothing here.
#include "analysis/health_verdict.h"
#include "analysis/qx_alert.h"
#include "core/qx_smart.h"
#include "core/subject.h"

#include <optional>
#include <vector>

// Which channels the verdict's alerts go to (the settings' HealthBalloon, HealthDialog and
// HealthEventLog).
struct HealthAlertChannels {
    bool balloon = true;
    bool box = true;
    bool eventLog = true;
};

class HealthAlert : public CObserver<CQXSmart> {
public:
    HealthAlert(CQXAlert& alert, HealthLimits limits, HealthAlertChannels channels);

    void Update(CQXSmart* subject) override;
    void UpdateFrom(const CQXSmart::StatusList& statuses, const DriveStates& states);

    // From the next notification on: what the drives were told at stays, so that a verdict made
    // worse by a lower limit is told, and one that stays is not told again.
    void TakeSettings(const HealthLimits& limits, const HealthAlertChannels& channels);

    // Per drive index, the verdict of the last notification (Unknown for an empty entry).
    const std::vector<HealthVerdict>& Verdicts() const { return verdicts_; }

private:
    void Tell(std::size_t index, const CSSDStatus& drive, const HealthVerdict& verdict, bool recovered);

    CQXAlert& alert_;
    HealthLimits limits_;
    HealthAlertChannels channels_;
    std::vector<HealthVerdict> verdicts_;
    std::vector<std::optional<HealthLevel>> told_;  // the last known verdict each drive was told at
    CQXSmart::StatusList firstSight_;               // each drive as first seen
};

// "Drive #6 (SIMDRIVE NV 512GB)\nHealth: Bad\nCritical Warning: reliability degraded\n...".
std::string HealthAlertText(const CSSDStatus& drive, const HealthVerdict& verdict);
