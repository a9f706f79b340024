#include "status/estimation_settings.h"

CEstimationSettings& CEstimationSettings::Instance()
{
    static CEstimationSettings settings;
    return settings;
}

void CEstimationSettings::SetIDXMultiply(std::uint32_t percent)
{
    barefootMultiplier_ = percent / 100.0;
}

void CEstimationSettings::ResetToDefaults()
{
    *this = CEstimationSettings();
}
