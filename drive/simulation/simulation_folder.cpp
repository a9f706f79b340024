#include "drive/simulation/simulation_folder.h"

#include "drive/device_io.h"
#include "drive/disk_discovery.h"
#include "drive/simulation/description_files.h"
#include "drive/usb_ids.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using FileState = Simulation::FileState;
constexpr std::int64_t kNoDrive = -1;

bool SameFile(const FileState& a, const FileState& b)
{
    return a.time == b.time && a.size == b.size;
}

// The drive of one new or changed file; kNoDrive when it gives none.
std::int64_t AddDriveOf(const std::filesystem::path& file, SimulatedDeviceIo& drives)
{
    DriveDescription drive;
    std::string error;
    if (!LoadDriveDescription(file.wstring(), drive, error)) {
        DebugLog() << "Simulation: " << error << std::endl;
        return kNoDrive;
    }
    const std::int32_t number = drive.disk.driveNumber;
    const std::string source = drive.source;
    if (!drives.AddDrive(std::move(drive))) {
        DebugLog() << "Simulation: " << source << ": drive number " << number << " is taken by another file"
                   << std::endl;
        return kNoDrive;
    }
    return number;
}

void RemoveDriveOf(const FileState& state, SimulatedDeviceIo& drives)
{
    if (state.number != kNoDrive) {
        drives.RemoveDrive(static_cast<unsigned long>(state.number));
    }
}

}  // namespace

// Drives of files gone or changed are removed before any file is read, so that a file swapped
// for another of the same drive number takes the number over.
void LoadSimulation(const std::wstring& folder, Simulation& simulation)
{
    std::vector<DescriptionFile> files;
    if (!ListDescriptionFiles(folder, files)) {
        if (simulation.files.empty()) {
            DebugLog() << "Simulation: the folder " << ToNarrow(folder) << " cannot be read" << std::endl;
        }
        return;
    }
    simulation.folderListed = true;
    simulation.folder = folder;
    std::map<std::filesystem::path, FileState> next;
    for (const DescriptionFile& file : files) {
        FileState& state = next[file.path];
        state.time = file.writeTime;
        state.size = file.size;
    }
    for (auto known = simulation.files.begin(); known != simulation.files.end();) {
        const auto found = next.find(known->first);
        if (found != next.end() && SameFile(found->second, known->second)) {
            found->second.number = known->second.number;
            ++known;
            continue;
        }
        RemoveDriveOf(known->second, simulation.drives);
        known = simulation.files.erase(known);
    }
    for (auto& [file, state] : next) {
        if (simulation.files.count(file) == 0) {
            state.number = AddDriveOf(file, simulation.drives);
        }
    }
    simulation.files = std::move(next);
}

Simulation* EnvironmentSimulation()
{
    static const std::unique_ptr<Simulation> simulation = [] {
        const std::wstring folder = SimulationFolderFromEnvironment();
        std::unique_ptr<Simulation> loaded;
        if (!folder.empty()) {
            loaded = std::make_unique<Simulation>();
            loaded->folder = folder;
            LoadSimulation(folder, *loaded);
        }
        return loaded;
    }();
    return simulation.get();
}

DeviceHandle SimulationFolderDeviceIo::Open(unsigned long driveNumber)
{
    LoadSimulation(simulation_.folder, simulation_);
    return simulation_.drives.Open(driveNumber);
}

bool SimulationFolderDeviceIo::Control(DeviceHandle device, std::uint32_t code, const void* in,
                                       std::uint32_t inLength, void* out, std::uint32_t outLength,
                                       std::uint32_t* bytesReturned)
{
    return simulation_.drives.Control(device, code, in, inLength, out, outLength, bytesReturned);
}

void SimulationFolderDeviceIo::Close(DeviceHandle device)
{
    simulation_.drives.Close(device);
}

bool UseEnvironmentSimulation()
{
    Simulation* simulation = EnvironmentSimulation();
    if (simulation == nullptr) {
        return false;
    }
    static SimulationFolderDeviceIo folder(*simulation);
    UseDeviceIo(&folder);
    UseDiskSource([simulation](std::vector<DiskInfo>& disks) {
        LoadSimulation(simulation->folder, *simulation);
        disks = simulation->drives.Disks();
        return simulation->folderListed;
    });
    UseUsbIdSource([simulation](std::int32_t driveNumber, UsbIds& ids) {
        LoadSimulation(simulation->folder, *simulation);
        const SimulatedDrive* drive =
            driveNumber < 0 ? nullptr : simulation->drives.Drive(static_cast<unsigned long>(driveNumber));
        if (drive == nullptr || !drive->Usb().present) {
            return false;
        }
        ids = drive->Usb().ids;
        return true;
    });
    return true;
}
