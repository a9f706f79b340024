/*
 * Builds the list of registry tweaks that fits a Windows version. DwordTweaksFor copies the common
 * rows, adjusts what unchecking writes on newer systems, and appends the row that only XP or only
 * Vista and later has. TweakBoxDisabledFor uses the same version tests to name the box left
 * without a row, so the two must change together.
 */
#include "optimizer/tweak_table.h"

#include "resources/resource.h"

#include <iterator>

namespace {

// Without its value Windows prefetches and runs Superfetch, so an absent value is unchecked:
// showing "disabled" for it said the opposite of what the system does.
const DwordTweak kCommonTweaks[] = {
    {IDC_OPTIMIZER_PREFETCH, kPrefetchParametersKey, L"Enableprefetcher", 0, 3, false, 0},
    {IDC_OPTIMIZER_8DOT3_NAMES, kFileSystemKey, L"NtfsDisable8dot3nameCreation", 1, 0, false, 0},
    {IDC_OPTIMIZER_LAST_ACCESS, kFileSystemKey, L"NtfsDisableLastAccessUpdate", 1, 0, false, 1},
    {IDC_OPTIMIZER_PAGED_POOL, kFileSystemKey, L"NtfsMemoryUsage", 2, 1, false, 0},
    {IDC_OPTIMIZER_AUTO_LAYOUT, kOptimalLayoutKey, L"EnableAutoLayout", 0, 1, false, 0},
};
// These two are positions in kCommonTweaks; moving or inserting rows there means changing them, or
// the wrong row gets the new unchecked value.
constexpr std::size_t k8dot3Row = 1;
constexpr std::size_t kLastAccessRow = 2;

// What Windows itself ships, written back when the box is unchecked.
constexpr std::uint32_t k8dot3PerVolume = 2;                // Windows 8 and later
// Its low bit is 0, so under the row's mask of 1 it reads as unchecked, while 0x80000001 would
// read as checked.
constexpr std::uint32_t kLastAccessSystemManaged = 0x80000002;  // Windows 10 1803 (build 17134) and later
constexpr unsigned long kWindows10Build1803 = 17134;

const DwordTweak kLargeSystemCache{IDC_OPTIMIZER_LARGE_SYSTEM_CACHE, kMemoryManagementKey, L"LargeSystemCache", 1, 0, false, 0};
const DwordTweak kSuperfetch{IDC_OPTIMIZER_SUPERFETCH_TWEAK, kPrefetchParametersKey, L"EnableSuperfetch", 0, 3, false, 0};
const TextTweak kBootOptimize{IDC_OPTIMIZER_BOOT_OPTIMIZE, kBootOptimizeKey, L"Enable", L"N", L"Y", false};

}  // namespace

bool IsWindowsXp(const WindowsVersion& v)
{
    return v.major == 5 && (v.minor == 1 || (v.minor == 2 && v.workstation));
}

bool IsVistaOrLater(const WindowsVersion& v)
{
    return v.major > 5;
}

std::vector<DwordTweak> DwordTweaksFor(const WindowsVersion& version)
{
    // A copy, so the adjustments below never reach the shared table.
    std::vector<DwordTweak> rows(std::begin(kCommonTweaks), std::end(kCommonTweaks));
    if (IsWindows8OrLater(version)) {
        rows[k8dot3Row].unchecked = k8dot3PerVolume;
    }
    if (version.major >= 10 && version.build >= kWindows10Build1803) {
        rows[kLastAccessRow].unchecked = kLastAccessSystemManaged;
    }
    if (IsWindowsXp(version)) {
        rows.push_back(kLargeSystemCache);
    }
    if (IsVistaOrLater(version)) {
        rows.push_back(kSuperfetch);
    }
    return rows;
}

int TweakBoxDisabledFor(const WindowsVersion& version)
{
    if (IsWindowsXp(version)) {
        return IDC_OPTIMIZER_SUPERFETCH_TWEAK;
    }
    if (IsVistaOrLater(version)) {
        return IDC_OPTIMIZER_LARGE_SYSTEM_CACHE;
    }
    // Version 5.0, or 5.2 on anything but a workstation, is in neither group: it gets just the
    // common rows and no box is named.
    return 0;
}

const TextTweak& BootOptimizeTweak()
{
    return kBootOptimize;
}
