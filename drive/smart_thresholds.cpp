/*
 * Turns a raw threshold sector into a table indexed by attribute id, plus a state saying whether
 * the table may be used. Decoding checks length, then checksum, then the entries, and the first
 * failure returns a fresh object holding just the state. Threshold answers nothing unless the
 * state is Valid.
 */
#include "drive/smart_thresholds.h"

#include <numeric>

namespace {

// Normalized values run from 1 to 253; 254 and 255 are reserved.
constexpr std::uint8_t kHighestThreshold = 253;

SmartThresholds Unusable(ThresholdsState state)
{
    SmartThresholds thresholds;
    thresholds.SetState(state);
    return thresholds;
}

}  // namespace

std::optional<std::uint8_t> SmartThresholds::Threshold(std::uint8_t id) const
{
    // The presence flag tells a stored threshold of 0 from an id the sector never named.
    if (!IsValid() || id == 0 || !present_[id]) {
        return std::nullopt;
    }
    return thresholds_[id];
}

void SmartThresholds::Set(std::uint8_t id, std::uint8_t threshold)
{
    thresholds_[id] = threshold;
    present_[id] = true;
}

SmartThresholds DecodeSmartThresholds(const std::uint8_t* sector, std::size_t length)
{
    if (sector == nullptr || length != ata::kSectorSize) {
        return Unusable(ThresholdsState::Short);
    }
    // The checksum byte is part of the sum, so a good sector adds up to a multiple of 256: if the
    // other bytes sum to 0x1F0, byte 511 must be 0x10.
    const unsigned sum = std::accumulate(sector, sector + ata::kSectorSize, 0u);
    if ((sum & 0xFF) != 0) {
        return Unusable(ThresholdsState::Garbage);
    }
    SmartThresholds thresholds;
    bool any = false;
    std::array<bool, 256> seen{};
    for (std::size_t k = 0; k < kThresholdEntries; ++k) {
        const std::uint8_t* entry = sector + kThresholdTableOffset + k * kThresholdEntrySize;
        const std::uint8_t id = entry[0];
        if (id == 0) {
            continue;
        }
        if (seen[id] || entry[1] > kHighestThreshold) {
            return Unusable(ThresholdsState::Garbage);
        }
        seen[id] = true;
        any = true;
        thresholds.Set(id, entry[1]);
    }
    // A sector of zeros passes the checksum and ends here as Empty.
    thresholds.SetState(any ? ThresholdsState::Valid : ThresholdsState::Empty);
    return thresholds;
}

const char* ThresholdsStateName(ThresholdsState state)
{
    switch (state) {
    case ThresholdsState::NotRead:
        return "not read";
    case ThresholdsState::Refused:
        return "refused";
    case ThresholdsState::Valid:
        return "valid";
    case ThresholdsState::Short:
        return "short";
    case ThresholdsState::Empty:
        return "empty";
    case ThresholdsState::Garbage:
        return "garbage";
    }
    return "unknown";
}
