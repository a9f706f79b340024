/*
 * Scales a count, rounds it to the nearest integer and clamps it to 32 bits: 3001 × 0.5 gives
 * 1500.5, then 1501.
 */
#include "status/rated_erase_count.h"

#include "util/double_precision.h"

#include <cmath>
#include <limits>

std::int32_t ScaledEraseCount(std::uint64_t maximumPECount, double multiplier)
{
    const double product = InDoublePrecision(static_cast<double>(maximumPECount) * multiplier);
    const double rounded = std::floor(InDoublePrecision(product + 0.5));
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    // NaN, as from 0 times infinity, would fail both range checks below and reach the cast.
    if (std::isnan(rounded)) {
        return 0;
    }
    if (rounded >= kHighest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= kLowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}
