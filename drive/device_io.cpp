/*
 * Keeps one process-wide seam that hands out the system's device calls until UseDeviceIo puts
 * another implementation in place.
 */
#include "drive/device_io.h"

#include "drive/system_device_io.h"
#include "util/platform_seam.h"

namespace {

PlatformSeam<IDeviceIo>& Seam()
{
    static PlatformSeam<IDeviceIo> seam(SystemDeviceIo);
    return seam;
}

}  // namespace

IDeviceIo& DeviceIo()
{
    return Seam().Get();
}

void UseDeviceIo(IDeviceIo* device)
{
    Seam().Use(device);
}
