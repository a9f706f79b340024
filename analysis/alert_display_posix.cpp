#include "analysis/alert_display_record.h"

#include <map>
#include <optional>
#include <utility>

namespace {

std::vector<BalloonRequest>& Balloons()
{
    static std::vector<BalloonRequest> requests;
    return requests;
}

std::vector<WarningBoxRequest>& Boxes()
{
    static std::vector<WarningBoxRequest> requests;
    return requests;
}

}  // namespace

bool ShowBalloon(const BalloonRequest& request)
{
    Balloons().push_back(request);
    return true;
}

std::vector<BalloonRequest> TakeBalloonRequests()
{
    return std::exchange(Balloons(), {});
}

std::vector<WarningBoxRequest> TakeWarningBoxRequests()
{
    return std::exchange(Boxes(), {});
}

// A recorded box is closed at once unless the test holds it open; then a box asked for under
// its key waits, as on Windows, until the test closes the open one.
struct WarningBoxSlot {
    std::optional<WarningBoxRequest> waiting;
};

namespace {

bool& HoldingBoxes()
{
    static bool holding = false;
    return holding;
}

// The boxes held open, by key; one program-wide set, as the tests use one alert at a time.
std::map<std::size_t, WarningBoxSlot>& HeldBoxes()
{
    static std::map<std::size_t, WarningBoxSlot> boxes;
    return boxes;
}

}  // namespace

void HoldRecordedWarningBoxes(bool hold)
{
    HoldingBoxes() = hold;
    HeldBoxes().clear();
}

void CloseRecordedWarningBox(std::size_t key)
{
    const auto box = HeldBoxes().find(key);
    if (box == HeldBoxes().end()) {
        return;
    }
    if (box->second.waiting) {
        Boxes().push_back(*box->second.waiting);
        box->second.waiting.reset();
    } else {
        HeldBoxes().erase(box);
    }
}

WarningBoxes::~WarningBoxes()
{
    HeldBoxes().clear();
}

WarningBoxOutcome WarningBoxes::Open(std::size_t key, const WarningBoxRequest& request)
{
    if (HoldingBoxes()) {
        const auto held = HeldBoxes().find(key);
        if (held != HeldBoxes().end()) {
            const bool replaced = held->second.waiting.has_value();
            held->second.waiting = request;
            return replaced ? WarningBoxOutcome::kReplacedWaiting : WarningBoxOutcome::kWaiting;
        }
        HeldBoxes()[key];
    }
    Boxes().push_back(request);
    return WarningBoxOutcome::kOpened;
}

bool WarningBoxes::IsOpen(std::size_t key)
{
    return HeldBoxes().count(key) != 0;
}

std::size_t WarningBoxes::OpenCount()
{
    return HeldBoxes().size();
}

void WarningBoxes::ReleaseFinished() {}

WarningBoxes::Thread* WarningBoxes::ShowingThread(std::size_t)
{
    return nullptr;
}
