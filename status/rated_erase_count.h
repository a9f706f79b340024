#pragma once
#include <cstdint>

// floor(maximumPECount × multiplier + 0.5) in double precision, held to the signed 32-bit range
// (a drive can report any 64-bit count).
std::int32_t ScaledEraseCount(std::uint64_t maximumPECount, double multiplier);
