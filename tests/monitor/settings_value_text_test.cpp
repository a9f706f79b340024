// Numbers typed into the settings dialog, and the timer period of the polling interval.
#include "monitor/polling_period.h"
#include "monitor/settings_value_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct NumberCase {
    const wchar_t* text;
    std::int32_t value;
    bool accepted;
};

// The conversion skips C blanks, takes an optional sign with digits right after it and stops at
// the first other character, so 12abc gives 12 while "- 5" gives 0. Numbers too big for 32 bits
// are held at the nearer limit. Acceptance looks at the number alone: 0 and INT32_MIN are refused
// whatever text gave them, and -5 passes.
const NumberCase kNumberCases[] = {
    {L"60", 60, true},
    {L"", 0, false},
    {L"abc", 0, false},
    {L"0", 0, false},
    {L"  \t42", 42, true},
    {L"+7", 7, true},
    {L"-5", -5, true},
    {L"12abc", 12, true},
    {L"1 2", 1, true},
    {L"- 5", 0, false},
    {L"0x10", 0, false},
    {L"2147483647", 2147483647, true},
    {L"2147483648", 2147483647, true},
    {L"99999999999999999999", 2147483647, true},
    {L"-2147483647", -2147483647, true},
    {L"-2147483648", INT32_MIN, false},
    {L"-99999999999", INT32_MIN, false},
    {L"\x3000" L"5", 0, false},  // an ideographic blank is no C blank
};

class TypedNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(TypedNumber, ConvertsAsTheCLibraryAndIsAcceptedOrNot)
{
    const std::int32_t value = ToCInteger(GetParam().text);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(IsAcceptedSettingValue(value), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedNumber, testing::ValuesIn(kNumberCases));

TEST(DecimalText, PlainDecimal)
{
    EXPECT_EQ(DecimalText(0), L"0");
    EXPECT_EQ(DecimalText(100000), L"100000");
    EXPECT_EQ(DecimalText(-12), L"-12");
}

TEST(PollingPeriod, IntervalTimesAThousandMilliseconds)
{
    EXPECT_EQ(PollingPeriodMs(180), 180000u);
    EXPECT_EQ(PollingPeriodMs(5), 5000u);
    EXPECT_EQ(PollingPeriodMs(99999), 99999000u);
    EXPECT_EQ(PollingPeriodMs(2147483), 2147483000u);
}

// 2147483 × 1000 is still passed on, while 2147484 × 1000 = 2147484000 exceeds 2147483647, the
// largest signed 32-bit number. A negative setting is accepted by the dialog, so it has to end
// here as well: -5 read as unsigned is 4294967296 - 5 = 4294967291.
TEST(PollingPeriod, TooLongForTheTimerIsTheLongestPeriodNotAWrappedOne)
{
    EXPECT_EQ(PollingPeriodMs(2147484), kLongestTimerPeriodMs);
    // × 1000 in 32 bits would be 704 ms.
    EXPECT_EQ(PollingPeriodMs(4294968), kLongestTimerPeriodMs);
    // -5 typed into the dialog.
    EXPECT_EQ(PollingPeriodMs(4294967291u), kLongestTimerPeriodMs);
}

}  // namespace
