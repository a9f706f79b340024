/*
 * Checks that the shared settings object takes new values and goes back to its defaults, and that
 * a separately constructed one starts with the same defaults.
 */
#include "status/estimation_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(EstimationSettings, DefaultsAndIDXMultiply)
{
    EstimationSettings& settings = EstimationSettings::Instance();
    EXPECT_EQ(&settings, &EstimationSettings::Instance());
    settings.SetUseMaximum(true);
    settings.SetMLCLimit(1);
    settings.SetIDXMultiply(150);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 1.5);
    // The multiplier is the set value divided by 100; the largest 32-bit unsigned value must
    // neither wrap nor turn negative.
    settings.SetIDXMultiply(4294967295u);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 42949672.95);
    // Instance() is one object for the whole process, so without this the changed values would
    // reach later tests.
    settings.ResetToDefaults();
    EXPECT_FALSE(settings.UseMaximum());
    EXPECT_EQ(settings.MLCLimit(), 10000);
    EXPECT_EQ(settings.SLCLimit(), 100000);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 1.0);
}

TEST(EstimationSettings, ANewOneHoldsTheDefaults)
{
    const EstimationSettings settings;
    EXPECT_FALSE(settings.UseMaximum());
    EXPECT_EQ(settings.MLCLimit(), 10000);
    EXPECT_EQ(settings.SLCLimit(), 100000);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 1.0);
}

}  // namespace
