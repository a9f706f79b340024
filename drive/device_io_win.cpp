/*
 * Carries out the open, control and close calls of IDeviceIo through the Win32 file API, casting
 * each HANDLE to the integer DeviceHandle and back. One object without state serves the whole
 * process, so an open handle is tracked by the caller alone, who has to pass it to Close.
 */
#include "drive/system_device_io.h"

#include "drive/smart_commands.h"

#include <windows.h>

namespace {

class Win32DeviceIo : public IDeviceIo {
public:
    DeviceHandle Open(unsigned long driveNumber) override
    {
        const std::wstring path = PhysicalDrivePath(static_cast<int>(driveNumber));
        const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return handle == INVALID_HANDLE_VALUE ? kInvalidDevice : reinterpret_cast<DeviceHandle>(handle);
    }

    bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                 std::uint32_t outLength, std::uint32_t* bytesReturned) override
    {
        // The caller's count goes in, so it stays as it was when the system leaves it alone.
        DWORD returned = bytesReturned != nullptr ? *bytesReturned : 0;
        // The null OVERLAPPED matches a handle opened without FILE_FLAG_OVERLAPPED: the call
        // returns only when the request has finished, so the local count is final by then.
        const BOOL ok = DeviceIoControl(reinterpret_cast<HANDLE>(device), code, const_cast<void*>(in), inLength, out,
                                        outLength, &returned, nullptr);
        if (bytesReturned != nullptr) {
            *bytesReturned = returned;
        }
        return ok != FALSE;
    }

    void Close(DeviceHandle device) override { CloseHandle(reinterpret_cast<HANDLE>(device)); }
};

}  // namespace

IDeviceIo& SystemDeviceIo()
{
    static Win32DeviceIo device;
    return device;
}
