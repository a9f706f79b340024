/*
 * Checks how a locale's grouping text becomes one number.
 */
#include "monitor/number_grouping.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormatGrouping, FromLocaleGroupingTexts)
{
    struct Case {
        const wchar_t* text;
        std::uint32_t grouping;
    };
    // A final 0 is dropped, so 3;2;0 gives 32; without it one is added: 3;2 gives 320.
    for (const Case& c : {Case{L"3;0", 3}, Case{L"3;2;0", 32}, Case{L"3", 30}, Case{L"0", 0}, Case{L"", 0},
                          Case{L"4;0", 4}, Case{L"3;2", 320}, Case{L"x", 0},
                          Case{L"9;9;9;9;9;9;9;9;9;9;9;9", 999999999}}) {
        EXPECT_EQ(NumberFormatGrouping(c.text), c.grouping) << c.text;
    }
}

}  // namespace
