#pragma once
// The device seam over a set of simulated drives, one per drive number: Open gives a handle of
// its own for each call, Control goes to the handle's drive, Close ends the handle.
#include "drive/device_io.h"
#include "drive/simulation/simulated_drive.h"

#include <map>
#include <vector>

class SimulatedDeviceIo : public IDeviceIo {
public:
    // False, and the set unchanged, when a drive of that number is there already.
    bool AddDrive(DriveDescription description);

    // The disks as discovery reports them, in drive number order.
    std::vector<DiskInfo> Disks() const;

    // nullptr when there is no such drive.
    SimulatedDrive* Drive(unsigned long driveNumber);

    // Handles opened and not yet closed.
    std::size_t OpenHandles() const { return handles_.size(); }
    unsigned Opens() const { return opens_; }

    DeviceHandle Open(unsigned long driveNumber) override;
    bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                 std::uint32_t outLength, std::uint32_t* bytesReturned) override;
    void Close(DeviceHandle device) override;

private:
    std::map<unsigned long, SimulatedDrive> drives_;
    std::map<DeviceHandle, SimulatedDrive*> handles_;
    DeviceHandle nextHandle_ = 1;
    unsigned opens_ = 0;
};
