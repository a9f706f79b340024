#pragma once
// The fixed drives the page file controls list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The roots ("C:\") of the letters A to Y whose bit is set in the logical drive mask and whose
// root isFixed says is a fixed drive, in letter order. Z is never considered.
std::vector<std::wstring> FixedDriveRoots(std::uint32_t logicalDriveMask,
                                          const std::function<bool(const std::wstring& root)>& isFixed);

// The system's fixed drives (GetLogicalDrives, GetDriveTypeW; natively C: alone).
std::vector<std::wstring> SystemFixedDriveRoots();

// Tests give the drives to report (mask and the fixed ones among them); nullptr gives back the
// system's.
struct FixedDriveReport {
    std::uint32_t logicalDriveMask;
    std::uint32_t fixedMask;
};
void SetFixedDrivesForTesting(const FixedDriveReport* report);

// What the optimiser uses: the test's report when one is set, otherwise the system's.
std::vector<std::wstring> ListFixedDriveRoots();
