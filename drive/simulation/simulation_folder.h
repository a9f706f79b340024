#pragma once
// The simulated drives the programs run on when the environment variable QX_SIMULATION_DIR
// names a folder: one drive per description file (*.drive) in it.
#include "drive/simulation/simulated_device_io.h"

#include <string>

// The variable's value; empty when it is not set.
std::wstring SimulationFolderFromEnvironment();

struct Simulation {
    SimulatedDeviceIo drives;
    bool folderListed = false;  // false: the folder could not be read, and discovery fails
};

// Loads the folder's description files in file name order. A file that cannot be read or
// parsed, or that repeats a drive number, is left out with a trace line saying why.
void LoadSimulation(const std::wstring& folder, Simulation& simulation);

// The simulation of QX_SIMULATION_DIR, loaded on first use; nullptr when the variable is not
// set.
Simulation* EnvironmentSimulation();

// The programs' first step: when QX_SIMULATION_DIR names a folder, discovery and every device
// call take their drives from its simulation from now on. False when the variable is not set.
bool UseEnvironmentSimulation();

constexpr const wchar_t* kSimulationFolderVariable = L"QX_SIMULATION_DIR";
constexpr const wchar_t* kDescriptionExtension = L".drive";
