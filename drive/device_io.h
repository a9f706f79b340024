#pragma once
// Every device call of both programs goes through this seam: open drive N, one control call,
// close. The Win32 implementation is CreateFileW / DeviceIoControl / CloseHandle on
// \\.\PhysicalDriveN; the simulated one answers from drive description files (design of the
// simulated drives: see the README). Which one is used is decided once, at first use.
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

// The program's implementation: the simulated drives when QX_SIMULATION_DIR names a folder,
// otherwise the real device calls.
IDeviceIo& DeviceIo();

// Tests put their own implementation in place (nullptr restores the program's). Not owned.
void SetDeviceIoForTesting(IDeviceIo* device);
