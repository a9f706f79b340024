/*
 * Holds the registry tweaks as constant rows and picks those that fit the Windows version. Five
 * DWORD rows apply everywhere; XP and Vista or later each add one, and the box of the row they
 * lack is reported for disabling. A version that is neither, such as 5.2 on a server, gets the
 * five rows and no box to disable.
 */
#include "optimizer/tweak_table.h"

#include "resources/resource.h"

#include <iterator>

namespace {

// The two numbers are the data for checked and unchecked. Several boxes stand for switching
// something off: checking the prefetch box writes 0, unchecking it writes 3.
const DwordTweak kCommonTweaks[] = {
    {IDC_OPTIMIZER_PREFETCH, kPrefetchParametersKey, L"Enableprefetcher", 0, 3, true},
    {IDC_OPTIMIZER_8DOT3_NAMES, kFileSystemKey, L"NtfsDisable8dot3nameCreation", 1, 0, false},
    {IDC_OPTIMIZER_LAST_ACCESS, kFileSystemKey, L"NtfsDisableLastAccessUpdate", 1, 0, false},
    {IDC_OPTIMIZER_PAGED_POOL, kFileSystemKey, L"NtfsMemoryUsage", 2, 1, false},
    {IDC_OPTIMIZER_AUTO_LAYOUT, kOptimalLayoutKey, L"EnableAutoLayout", 0, 1, false},
};

const DwordTweak kLargeSystemCache{IDC_OPTIMIZER_LARGE_SYSTEM_CACHE, kMemoryManagementKey, L"LargeSystemCache", 1, 0, false};
const DwordTweak kSuperfetch{IDC_OPTIMIZER_SUPERFETCH_TWEAK, kPrefetchParametersKey, L"EnableSuperfetch", 0, 3, true};
const TextTweak kBootOptimize{IDC_OPTIMIZER_BOOT_OPTIMIZE, kBootOptimizeKey, L"Enable", L"N", L"Y", false};

}  // namespace

bool IsWindowsXp(const WindowsVersion& v)
{
    // Version 5.2 is shared with server editions, so the workstation flag decides there.
    return v.major == 5 && (v.minor == 1 || (v.minor == 2 && v.workstation));
}

bool IsVistaOrLater(const WindowsVersion& v)
{
    return v.major > 5;
}

std::vector<DwordTweak> DwordTweaksFor(const WindowsVersion& version)
{
    std::vector<DwordTweak> rows(std::begin(kCommonTweaks), std::end(kCommonTweaks));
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
    return 0;
}

const TextTweak& BootOptimizeTweak()
{
    return kBootOptimize;
}
