#pragma once
// When the monitor looks for its drives again after a device change (WM_DEVICECHANGE): at most
// once per poll period, so that a hub of ten disks, or a disk that keeps coming and going, does
// not make it probe every disk at every message. A change that comes too soon waits for the
// first poll after the period has passed; several waiting changes are one rediscovery.
#include <cstdint>

// The device change events (wParam of WM_DEVICECHANGE) that may add or remove a drive:
// DBT_DEVICEARRIVAL and DBT_DEVICEREMOVECOMPLETE.
bool IsDriveArrivalOrRemoval(std::uintptr_t event);

class RediscoveryGate {
public:
    // Times are milliseconds of a 32-bit tick count that may wrap (GetTickCount); periodMs is
    // the poll period.
    // A device change at now: true when the drives are to be looked for now.
    bool OnDeviceChange(std::uint32_t now, std::uint32_t periodMs);
    // A poll at now: true when a change has waited and its turn has come.
    bool OnPoll(std::uint32_t now, std::uint32_t periodMs);

    bool IsWaiting() const { return waiting_; }

private:
    bool IsDue(std::uint32_t now, std::uint32_t periodMs) const;
    bool Run(std::uint32_t now);

    bool ran_ = false;
    std::uint32_t last_ = 0;
    bool waiting_ = false;
};
