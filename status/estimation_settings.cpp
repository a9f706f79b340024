/*
 * Keeps one program-wide set of estimation values, built at the first call; a percentage of 150
 * becomes 1.5.
 */
#include "status/estimation_settings.h"

EstimationSettings& EstimationSettings::Instance()
{
    static EstimationSettings settings;
    return settings;
}

void EstimationSettings::SetIDXMultiply(std::uint32_t percent)
{
    barefootMultiplier_ = percent / 100.0;
}

void EstimationSettings::ResetToDefaults()
{
    *this = EstimationSettings();
}
