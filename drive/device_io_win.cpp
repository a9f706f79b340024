#include "drive/system_device_io.h"

#include <windows.h>

#include <string>

namespace {

class Win32DeviceIo : public IDeviceIo {
public:
    DeviceHandle Open(unsigned long driveNumber) override
    {
        const std::wstring path = L"\\\\.\\PhysicalDrive" + std::to_wstring(driveNumber);
        const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        return handle == INVALID_HANDLE_VALUE ? kInvalidDevice : reinterpret_cast<DeviceHandle>(handle);
    }

    bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                 std::uint32_t outLength, std::uint32_t* bytesReturned) override
    {
        // DeviceIoControl writes the count even on failure; the seam promises it is written only
        // when the driver writes it, so it goes through a local.
        DWORD returned = bytesReturned != nullptr ? *bytesReturned : 0;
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
