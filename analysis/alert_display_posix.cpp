#include "analysis/alert_display_record.h"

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

// The recorded boxes are closed at once: none stays open.
CWarningBoxes::~CWarningBoxes() = default;

void CWarningBoxes::Open(const WarningBoxRequest& request)
{
    Boxes().push_back(request);
}

std::size_t CWarningBoxes::OpenCount()
{
    return 0;
}

void CWarningBoxes::ReleaseFinished() {}
