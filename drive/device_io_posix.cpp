#include "drive/system_device_io.h"

namespace {

// No disk driver here: every open fails, as for a drive that does not exist.
class NoDeviceIo : public IDeviceIo {
public:
    DeviceHandle Open(unsigned long) override { return kInvalidDevice; }
    bool Control(DeviceHandle, std::uint32_t, const void*, std::uint32_t, void*, std::uint32_t,
                 std::uint32_t*) override
    {
        return false;
    }
    void Close(DeviceHandle) override {}
};

}  // namespace

IDeviceIo& SystemDeviceIo()
{
    static NoDeviceIo device;
    return device;
}
