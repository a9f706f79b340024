#include "drive/device_io.h"

#include "drive/simulation_folder.h"
#include "drive/system_device_io.h"

namespace {

IDeviceIo* g_testing = nullptr;

IDeviceIo& ChooseDeviceIo()
{
    if (Simulation* simulation = EnvironmentSimulation()) {
        static SimulationFolderDeviceIo folder(*simulation);
        return folder;
    }
    return SystemDeviceIo();
}

}  // namespace

IDeviceIo& DeviceIo()
{
    if (g_testing != nullptr) {
        return *g_testing;
    }
    static IDeviceIo& chosen = ChooseDeviceIo();
    return chosen;
}

void SetDeviceIoForTesting(IDeviceIo* device)
{
    g_testing = device;
}
