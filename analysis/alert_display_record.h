#pragma once
// Native build only: the balloons and warning boxes asked for, in call order.
#include "analysis/alert_display.h"

#include <vector>

std::vector<BalloonRequest> TakeBalloonRequests();
std::vector<WarningBoxRequest> TakeWarningBoxRequests();
