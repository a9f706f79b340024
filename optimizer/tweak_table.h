#pragma once
// The registry tweaks of the "Registry Tweaks" group: which value each check box stands for,
// what checked and unchecked mean, and what a missing value shows. All under HKEY_LOCAL_MACHINE.
#include "util/windows_version.h"

#include <cstdint>
#include <vector>

struct DwordTweak {
    int box;
    const wchar_t* key;
    const wchar_t* value;
    std::uint32_t checked;
    std::uint32_t unchecked;  // on this Windows: the value Windows itself ships
    bool defaultChecked;      // what Windows does when the value is absent
    // 0: checked exactly when the value equals checked; else when the value's bits under the
    // mask equal checked's (the low bit of the last-access value says "disabled", its high bit
    // only who manages it).
    std::uint32_t checkedMask;
};

struct TextTweak {
    int box;
    const wchar_t* key;
    const wchar_t* value;
    const wchar_t* checked;
    const wchar_t* unchecked;
    bool defaultChecked;
};

constexpr wchar_t kPrefetchParametersKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
constexpr wchar_t kFileSystemKey[] = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
constexpr wchar_t kOptimalLayoutKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\OptimalLayout";
constexpr wchar_t kMemoryManagementKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr wchar_t kBootOptimizeKey[] = L"SOFTWARE\\Microsoft\\Dfrg\\BootOptimizeFunction";

// Windows XP: 5.1, or 5.2 on a workstation (XP x64). Vista and later: major above 5.
bool IsWindowsXp(const WindowsVersion& version);
bool IsVistaOrLater(const WindowsVersion& version);

// The REG_DWORD rows for this Windows, in table order: the five of every version, then
// LargeSystemCache on XP or EnableSuperfetch on Vista and later. An absent value shows what
// Windows does without it (prefetch and Superfetch on: unchecked); unchecking writes the value
// this Windows ships (8.3 names per volume, 2, from Windows 8; last access system-managed,
// 0x80000002, from Windows 10 1803).
std::vector<DwordTweak> DwordTweaksFor(const WindowsVersion& version);

// The box of the row this Windows does not have (40243 on XP, 40122 on Vista and later), or 0.
int TweakBoxDisabledFor(const WindowsVersion& version);

// The one REG_SZ row, set up after the others.
const TextTweak& BootOptimizeTweak();
