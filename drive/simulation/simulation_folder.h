#pragma once
// The simulated drives the programs run on when the environment variable QX_SIMULATION_DIR
// names a folder: one drive per description file (*.drive) in it. The folder is read again
// before every device call and discovery, so that a file added, removed or changed while the
// program runs is a disk attached, unplugged or swapped for another.
#include "drive/device_io.h"
#include "drive/simulation/simulated_device_io.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// The variable's value; empty when it is not set.
std::wstring SimulationFolderFromEnvironment();

struct Simulation {
    // What a description file was when it was last read: a file whose time or size differs has
    // changed. number is the drive it gave, -1 when it gave none.
    struct FileState {
        std::int64_t time = 0;
        std::uint64_t size = 0;
        std::int64_t number = -1;
    };

    SimulatedDeviceIo drives;
    bool folderListed = false;  // false: the folder could not be read, and discovery fails
    std::wstring folder;
    std::map<std::filesystem::path, FileState> files;
};

// Loads the folder's description files in file name order; called again, reads only the files
// that are new or changed, and removes the drives of files that are gone or changed (a changed
// file's drive starts afresh, from its first read). A file that cannot be read or parsed, or that
// repeats a drive number, is left out with one trace line saying why. A folder that cannot be
// read again leaves the drives as they are.
void LoadSimulation(const std::wstring& folder, Simulation& simulation);

// The simulation of QX_SIMULATION_DIR, loaded on first use; nullptr when the variable is not
// set.
Simulation* EnvironmentSimulation();

// The device seam over the simulation: every Open reads the folder again first.
class SimulationFolderDeviceIo : public IDeviceIo {
public:
    explicit SimulationFolderDeviceIo(Simulation& simulation) : simulation_(simulation) {}

    DeviceHandle Open(unsigned long driveNumber) override;
    bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                 std::uint32_t outLength, std::uint32_t* bytesReturned) override;
    void Close(DeviceHandle device) override;

private:
    Simulation& simulation_;
};

// The programs' first step: when QX_SIMULATION_DIR names a folder, discovery and every device
// call take their drives from its simulation from now on, and so do the USB ids of the disks.
// False when the variable is not set.
bool UseEnvironmentSimulation();

constexpr const wchar_t* kSimulationFolderVariable = L"QX_SIMULATION_DIR";
constexpr const wchar_t* kDescriptionExtension = L".drive";
