#pragma once
// Every device call of both programs goes through this seam: open drive N, one control call,
// close. The Win32 implementation is CreateFileW / DeviceIoControl / CloseHandle on
// \\.\PhysicalDriveN; the simulated one answers from drive description files (design of the
// simulated drives: see the README). The simulated drives put themselves in place at start.
#include <cstdint>

using DeviceHandle = std::intptr_t;
constexpr DeviceHandle kInvalidDevice = -1;

class IDeviceIo {
public:
    virtual ~IDeviceIo() = default;

    // \\.\PhysicalDrive<number>, read and write access, shared read and write, existing only.
    virtual DeviceHandle Open(unsigned long driveNumber) = 0;

    // One DeviceIoControl. bytesReturned is written only when the driver writes it.
    virtual bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength,
                         void* out, std::uint32_t outLength, std::uint32_t* bytesReturned) = 0;

    virtual void Close(DeviceHandle device) = 0;
};

// The implementation in place: the real device calls unless another one was put there.
IDeviceIo& DeviceIo();

// The simulated drives and tests put their own implementation in place (nullptr restores the
// real device calls). Not owned.
void UseDeviceIo(IDeviceIo* device);
