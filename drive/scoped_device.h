#pragma once
// One open drive of the device seam (device_io.h), closed at the latest when its scope ends: no
// device handle outlives the command or the read it was opened for.
#include "drive/device_io.h"

class ScopedDevice {
public:
    // Takes handle over; kInvalidDevice holds nothing.
    explicit ScopedDevice(DeviceHandle handle) : handle_(handle) {}
    ~ScopedDevice() { Close(); }
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;

    bool IsOpen() const { return handle_ != kInvalidDevice; }
    DeviceHandle Get() const { return handle_; }

    // Closes the drive now rather than at the end of the scope.
    void Close()
    {
        if (IsOpen()) {
            DeviceIo().Close(handle_);
            handle_ = kInvalidDevice;
        }
    }

private:
    DeviceHandle handle_;
};
