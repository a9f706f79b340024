// When a device change makes the monitor look for its drives again.
#include "monitor/rediscovery_gate.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kPeriod = 180000;

TEST(RediscoveryGate, OnlyArrivalsAndRemovalsCount)
{
    EXPECT_TRUE(IsDriveArrivalOrRemoval(0x8000));
    EXPECT_TRUE(IsDriveArrivalOrRemoval(0x8004));
    for (const std::uintptr_t other : {0x0007u, 0x0018u, 0x8001u, 0x8002u, 0x8003u, 0x8006u, 0u}) {
        EXPECT_FALSE(IsDriveArrivalOrRemoval(other)) << other;
    }
}

// At most once per poll period: a change within it waits for the first poll after it, and any
// number of waiting changes are one rediscovery.
TEST(RediscoveryGate, AtMostOncePerPollPeriod)
{
    RediscoveryGate gate;
    EXPECT_FALSE(gate.OnPoll(1000, kPeriod)) << "nothing waits";
    EXPECT_TRUE(gate.OnDeviceChange(1000, kPeriod));
    EXPECT_FALSE(gate.OnDeviceChange(2000, kPeriod));
    EXPECT_FALSE(gate.OnDeviceChange(3000, kPeriod));
    EXPECT_TRUE(gate.IsWaiting());
    EXPECT_FALSE(gate.OnPoll(1000 + kPeriod - 1, kPeriod));
    EXPECT_TRUE(gate.OnPoll(1000 + kPeriod, kPeriod));
    EXPECT_FALSE(gate.IsWaiting());
    EXPECT_FALSE(gate.OnPoll(1000 + 3 * kPeriod, kPeriod));
    EXPECT_TRUE(gate.OnDeviceChange(1000 + 3 * kPeriod, kPeriod));
}

TEST(RediscoveryGate, TheTickCountMayWrap)
{
    RediscoveryGate gate;
    EXPECT_TRUE(gate.OnDeviceChange(0xFFFFFF00u, kPeriod));
    EXPECT_FALSE(gate.OnDeviceChange(0x100u, kPeriod)) << "0x200 ms later";
    EXPECT_TRUE(gate.OnPoll(kPeriod, kPeriod));
}

}  // namespace
