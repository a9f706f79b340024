#include "monitor/rediscovery_gate.h"

namespace {

constexpr std::uintptr_t kDeviceArrival = 0x8000;         // DBT_DEVICEARRIVAL
constexpr std::uintptr_t kDeviceRemoveComplete = 0x8004;  // DBT_DEVICEREMOVECOMPLETE

}  // namespace

bool IsDriveArrivalOrRemoval(std::uintptr_t event)
{
    return event == kDeviceArrival || event == kDeviceRemoveComplete;
}

bool RediscoveryGate::OnDeviceChange(std::uint32_t now, std::uint32_t periodMs)
{
    if (IsDue(now, periodMs)) {
        return Run(now);
    }
    waiting_ = true;
    return false;
}

bool RediscoveryGate::OnPoll(std::uint32_t now, std::uint32_t periodMs)
{
    return waiting_ && IsDue(now, periodMs) && Run(now);
}

// The difference of two tick counts is right across a wrap, as long as the period is below
// about 49.7 days (the longest timer period is half that).
bool RediscoveryGate::IsDue(std::uint32_t now, std::uint32_t periodMs) const
{
    return !ran_ || static_cast<std::uint32_t>(now - last_) >= periodMs;
}

bool RediscoveryGate::Run(std::uint32_t now)
{
    ran_ = true;
    last_ = now;
    waiting_ = false;
    return true;
}
