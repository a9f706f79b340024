#pragma once
// A prepared history for the shipped Barefoot drive: half a year of rows, six hours apart,
// ending an hour before now and climbing to the values the simulated drive starts with, so that
// the drive window's graph has its points, fitted lines and expected T.E.C. date at once.
#include <filesystem>

// Writes the drive's history log into folder (where QXMonitor.exe is), replacing one that is
// there; the file, or an empty path when it could not be written.
std::filesystem::path WriteDemoHistory(const std::filesystem::path& folder);

// The same for the shipped NVMe drive, which AllSSDs adds: a year of rows, a day apart, its
// percentage used climbing to the 12 percent the simulated drive starts with.
std::filesystem::path WriteDemoNVMeHistory(const std::filesystem::path& folder);

// The same for the shipped worn-out SATA drive: four months of rows a day apart, its wear
// attribute sinking to the 1 percent of life left the simulated drive starts with.
std::filesystem::path WriteDemoWornHistory(const std::filesystem::path& folder);
