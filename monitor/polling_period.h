#pragma once
// The polling timer's period from the polling interval.
#include <cstdint>

// The longest period the system's timer takes (USER_TIMER_MAXIMUM, about 24.8 days).
constexpr std::uint32_t kLongestTimerPeriodMs = 0x7FFFFFFF;

// interval × 1000 ms. An interval longer than the timer can count (a hand-edited file, or a
// negative number typed into the dialog) polls at the longest period instead of at whatever
// a 32-bit product would have wrapped to.
std::uint32_t PollingPeriodMs(std::uint32_t intervalSeconds);
