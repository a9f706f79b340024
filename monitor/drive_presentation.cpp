/*
 * Picks the presentation that fits a snapshot's family and passes it, with the status cast to its
 * own type, to the shared report or page writer. WithFamily makes that choice for both, so a new
 * family needs a branch there.
 */
#include "monitor/drive_presentation.h"

#include "monitor/family_presentation_tables.h"

namespace {

// Calls show with the family presentation of snapshot and its raw status.
template <class Show>
void WithFamily(const CQXStatus& snapshot, Show&& show)
{
    // A null status fails each cast, so show is not called and nothing is written or shown.
    const CSSDStatus* raw = snapshot.GetSSDStatus();
    if (const auto* jmf = dynamic_cast<const CJMFStatus*>(raw)) {
        show(JMFPresentation(), *jmf);
    } else if (const auto* idx = dynamic_cast<const CIDXStatus*>(raw)) {
        show(BarefootPresentation(), *idx);
    } else if (const auto* sata = dynamic_cast<const CSATAWearStatus*>(raw)) {
        show(SATAWearPresentation(), *sata);
    } else if (const auto* nvmeDrive = dynamic_cast<const CNVMeStatus*>(raw)) {
        show(NVMePresentation(), *nvmeDrive);
    }
}

}  // namespace

std::string HealthStatusText(const HealthVerdict& verdict)
{
    std::string text = HealthLevelName(verdict.level);
    for (std::size_t i = 0; i < verdict.reasons.size(); ++i) {
        // Reasons A and B at level Bad give "Bad (A; B)"; the closing bracket is added after the
        // loop, and only if there was a reason to open one.
        text += (i == 0 ? " (" : "; ") + verdict.reasons[i].text;
    }
    return verdict.reasons.empty() ? text : text + ")";
}

void WriteDriveReport(const CQXStatus& snapshot, std::ostream& out, bool hideSerial, const HealthVerdict* verdict)
{
    const std::string health = verdict != nullptr ? HealthStatusText(*verdict) : std::string();
    WithFamily(snapshot, [&](const auto& family, const auto& status) {
        WriteFamilyReport(family, status, out, hideSerial, health);
    });
}

void ShowDrivePage(const CQXStatus& snapshot, const PageList& pages, bool hideSerial)
{
    WithFamily(snapshot, [&](const auto& family, const auto& status) {
        ShowFamilyPage(family, status, pages, hideSerial);
    });
}
