/*
 * Routes device calls to simulated drives. Open looks the drive up by number and records a handle
 * for it, Control forwards through that handle, and Close forgets it. The handles point at drives
 * stored in drives_, whose map nodes stay put when more drives are added.
 */
#include "drive/simulation/simulated_device_io.h"

#include <utility>

bool SimulatedDeviceIo::AddDrive(DriveDescription description)
{
    // The number is read first because the next line moves the description away.
    const unsigned long number = static_cast<unsigned long>(description.disk.driveNumber);
    return drives_.emplace(number, SimulatedDrive(std::move(description))).second;
}

std::vector<DiskInfo> SimulatedDeviceIo::Disks() const
{
    std::vector<DiskInfo> disks;
    for (const auto& drive : drives_) {
        disks.push_back(drive.second.Disk());
    }
    return disks;
}

SimulatedDrive* SimulatedDeviceIo::Drive(unsigned long driveNumber)
{
    const auto found = drives_.find(driveNumber);
    return found == drives_.end() ? nullptr : &found->second;
}

DeviceHandle SimulatedDeviceIo::Open(unsigned long driveNumber)
{
    // Failed attempts count too, so this can exceed the number of handles given out.
    ++opens_;
    SimulatedDrive* drive = Drive(driveNumber);
    if (drive == nullptr || !drive->CanOpen()) {
        return kInvalidDevice;
    }
    const DeviceHandle handle = nextHandle_++;
    handles_.emplace(handle, drive);
    return handle;
}

bool SimulatedDeviceIo::Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength,
                                void* out, std::uint32_t outLength, std::uint32_t* bytesReturned)
{
    const auto found = handles_.find(device);
    if (found == handles_.end()) {
        return false;  // as a closed or invalid handle fails
    }
    return found->second->Control(code, in, inLength, out, outLength, bytesReturned);
}

void SimulatedDeviceIo::Close(DeviceHandle device)
{
    handles_.erase(device);
}
