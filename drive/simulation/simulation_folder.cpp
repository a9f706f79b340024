/*
 * Turns a folder of description files into a set of simulated drives and puts that set behind the
 * device calls and disk discovery. The folder is read on the first request for the process-wide
 * simulation; later requests get the same object, or the same null, even if the variable or the
 * files have changed. UseEnvironmentSimulation has to run before any device call or discovery that
 * should see these drives.
 */
#include "drive/simulation/simulation_folder.h"

#include "drive/device_io.h"
#include "drive/disk_discovery.h"
#include "util/debug_log.h"
#include "util/text_convert.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

std::vector<std::filesystem::path> DescriptionFiles(const std::filesystem::path& folder, bool& listed)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // Only a failure to open the folder counts as unreadable. An empty folder is listed
    // successfully and gives no drives.
    listed = !error;
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->path().extension() == kDescriptionExtension && entry->is_regular_file(error)) {
            files.push_back(entry->path());
        }
    }
    // Directory iteration has no fixed order. Sorting makes it repeatable which of two files with
    // the same drive number is kept: the first by name.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void LoadSimulation(const std::wstring& folder, Simulation& simulation)
{
    const std::vector<std::filesystem::path> files = DescriptionFiles(folder, simulation.folderListed);
    if (!simulation.folderListed) {
        DebugLog() << "Simulation: the folder " << ToNarrow(folder) << " cannot be read" << std::endl;
        return;
    }
    for (const std::filesystem::path& file : files) {
        DriveDescription drive;
        std::string error;
        if (!LoadDriveDescription(file.wstring(), drive, error)) {
            DebugLog() << "Simulation: " << error << std::endl;
            continue;
        }
        // Copied out before the move below, because the trace line still needs them afterwards.
        const std::int32_t number = drive.disk.driveNumber;
        const std::string source = drive.source;
        if (!simulation.drives.AddDrive(std::move(drive))) {
            DebugLog() << "Simulation: " << source << ": drive number " << number
                       << " is taken by another file" << std::endl;
        }
    }
}

Simulation* EnvironmentSimulation()
{
    static const std::unique_ptr<Simulation> simulation = [] {
        const std::wstring folder = SimulationFolderFromEnvironment();
        std::unique_ptr<Simulation> loaded;
        if (!folder.empty()) {
            loaded = std::make_unique<Simulation>();
            LoadSimulation(folder, *loaded);
        }
        return loaded;
    }();
    return simulation.get();
}

bool UseEnvironmentSimulation()
{
    Simulation* simulation = EnvironmentSimulation();
    if (simulation == nullptr) {
        return false;
    }
    // An unreadable folder is installed too: discovery then fails instead of turning to the real
    // disks. The raw pointer captured below stays valid because the static owner in
    // EnvironmentSimulation keeps the object until the program exits.
    UseDeviceIo(&simulation->drives);
    UseDiskSource([simulation](std::vector<DiskInfo>& disks) {
        disks = simulation->drives.Disks();
        return simulation->folderListed;
    });
    return true;
}
