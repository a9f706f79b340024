#pragma once
// Whether a monitored drive answers. A drive that stops answering keeps its last values; one
// whose number another drive has taken (unplugged and another put in its place) keeps them until
// it is found again, at that number or another.
#include <cstdint>
#include <vector>

enum class DriveState : std::uint8_t {
    Answering,  // its latest command succeeded
    Silent,     // its latest command failed; it is tried again at every refresh
    Replaced,   // another drive answers at its number; it is not read
};

using DriveStates = std::vector<DriveState>;
