/*
 * Checks the process-wide estimation settings and the number made from a locale's digit-grouping
 * text.
 */
#include "status/estimation_settings.h"
#include "status/number_grouping.h"

#include <gtest/gtest.h>

namespace {

TEST(EstimationSettings, DefaultsAndIDXMultiply)
{
    EstimationSettings& settings = EstimationSettings::Instance();
    EXPECT_EQ(&settings, &EstimationSettings::Instance());
    settings.SetUseMaximum(true);
    settings.SetMLCLimit(1);
    // The setting is a percentage: 150 gives 1.5, and the largest 32-bit value must survive the
    // division without truncation.
    settings.SetIDXMultiply(150);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 1.5);
    settings.SetIDXMultiply(4294967295u);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 42949672.95);
    settings.ResetToDefaults();
    EXPECT_FALSE(settings.UseMaximum());
    EXPECT_EQ(settings.MLCLimit(), 10000);
    EXPECT_EQ(settings.SLCLimit(), 100000);
    EXPECT_DOUBLE_EQ(settings.BarefootMultiplier(), 1.0);
}

TEST(NumberFormatGrouping, FromLocaleGroupingTexts)
{
    struct Case {
        const wchar_t* text;
        std::uint32_t grouping;
    };
    // A closing ";0" is dropped, so "3;2;0" gives 32; without it a 0 is appended, so "3;2" gives
    // 320. Overlong texts stop at 999999999.
    for (const Case& c : {Case{L"3;0", 3}, Case{L"3;2;0", 32}, Case{L"3", 30}, Case{L"0", 0}, Case{L"", 0},
                          Case{L"4;0", 4}, Case{L"3;2", 320}, Case{L"x", 0},
                          Case{L"9;9;9;9;9;9;9;9;9;9;9;9", 999999999}}) {
        EXPECT_EQ(NumberFormatGrouping(c.text), c.grouping) << c.text;
    }
}

}  // namespace
