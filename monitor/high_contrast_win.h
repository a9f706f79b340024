#pragma once
// Whether Windows shows its high-contrast colours, asked at every paint so that a change of the
// user's setting shows at once.
#include <optional>

bool IsHighContrastOn();

// Tests: the answer in place of the system's (Wine 8 always answers "off" and refuses
// SPI_SETHIGHCONTRAST); nullopt gives the system's answer again.
void OverrideHighContrast(std::optional<bool> on);
