#pragma once
// The S.M.A.R.T. threshold sector (READ THRESHOLDS): from byte 2, thirty 12-byte entries of
// attribute id, threshold and ten reserved bytes; byte 511 the checksum. An attribute is failing
// when its normalized value is at or below a non-zero threshold.
#include "drive/ata_commands.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// How a threshold sector read: a drive that refuses the command has none, which is no fault; a
// sector that came back short, empty or inconsistent is one, and no attribute can be judged by it.
enum class ThresholdsState { NotRead, Refused, Valid, Short, Empty, Garbage };

class SmartThresholds {
public:
    ThresholdsState State() const { return state_; }
    bool IsValid() const { return state_ == ThresholdsState::Valid; }
    // The attribute's threshold as the drive set it (0 included: "never failing"); nothing when
    // the sector is not valid or names no such attribute.
    std::optional<std::uint8_t> Threshold(std::uint8_t id) const;

    void SetState(ThresholdsState state) { state_ = state; }
    void Set(std::uint8_t id, std::uint8_t threshold);

private:
    ThresholdsState state_ = ThresholdsState::NotRead;
    std::array<std::uint8_t, 256> thresholds_{};
    std::array<bool, 256> present_{};
};

constexpr std::size_t kThresholdEntries = 30;
constexpr std::size_t kThresholdEntrySize = 12;
constexpr std::size_t kThresholdTableOffset = 2;

// The sector's thresholds from the bytes a READ THRESHOLDS returned (length as returned). A
// sector of other than 512 bytes is Short; one without an entry is Empty; a checksum that does
// not add up, an attribute named twice or a threshold above 253 (no normalized value can sink
// to it without the drive failing from the start) is Garbage.
SmartThresholds DecodeSmartThresholds(const std::uint8_t* sector, std::size_t length);

// A readable word for the state, for trace lines: "short", "garbage", ...
const char* ThresholdsStateName(ThresholdsState state);
