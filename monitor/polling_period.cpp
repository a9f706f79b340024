/*
 * Converts seconds to milliseconds in 64 bits, then caps: 2147484 s gives 2147483647 ms.
 */
#include "monitor/polling_period.h"

std::uint32_t PollingPeriodMs(std::uint32_t intervalSeconds)
{
    const std::uint64_t period = std::uint64_t{intervalSeconds} * 1000;
    return period > kLongestTimerPeriodMs ? kLongestTimerPeriodMs : static_cast<std::uint32_t>(period);
}
