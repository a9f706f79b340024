#pragma once
// Native build only: the balloons and warning boxes asked for, in call order.
#include "analysis/alert_display.h"

#include <cstddef>
#include <vector>

std::vector<BalloonRequest> TakeBalloonRequests();
// The requests of the boxes shown, in the order they showed.
std::vector<WarningBoxRequest> TakeWarningBoxRequests();

// Held, a box stays open until the test closes it (and the box waiting behind it shows then);
// not held (the start), every box closes at once. Either way no box is open afterwards.
void HoldRecordedWarningBoxes(bool hold);
void CloseRecordedWarningBox(std::size_t key);
