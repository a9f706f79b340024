#include "tools/automation/wine_windows_version.h"

#include "tools/automation/automation_failure.h"
#include "tools/automation/program_process.h"
#include "util/scoped_handle_win.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kWineDefaultVersion[] = L"win7";

// winecfg of a 32-bit prefix refuses "winxp64" (it offers XP x64 in 64-bit prefixes only), yet
// Wine reports 5.2 workstation for that name when it is Wine's per-user Version setting, which
// Wine reads before what winecfg writes. winecfg -v with any other name removes it again.
constexpr wchar_t kVersionWinecfgMayRefuse[] = L"winxp64";
constexpr wchar_t kWineKey[] = L"Software\\Wine";
constexpr wchar_t kWineVersionValue[] = L"Version";

ScopedHkey CreateUserKey(const wchar_t* path)
{
    ScopedHkey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Receive(), nullptr) !=
        ERROR_SUCCESS) {
        key.Release();
    }
    return key;
}

bool RunWinecfg(const wchar_t* name)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::filesystem::path winecfg_exe = std::filesystem::path(system) / L"winecfg.exe";
    Process winecfg = Launch(winecfg_exe, LaunchOptions{{}, {}, std::wstring(L"-v ") + name});
    return winecfg.IsValid() && winecfg.WaitForExit() == 0u;
}

bool WriteWineVersionSetting(const wchar_t* name)
{
    const ScopedHkey wine = CreateUserKey(kWineKey);
    const DWORD bytes = static_cast<DWORD>((std::wcslen(name) + 1) * sizeof(wchar_t));
    return wine.Get() != nullptr &&
           RegSetValueExW(wine.Get(), kWineVersionValue, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(name), bytes) == ERROR_SUCCESS;
}

}  // namespace

bool SetWineWindowsVersion(const wchar_t* name)
{
    const bool set = RunWinecfg(name) ||
                     (std::wcscmp(name, kVersionWinecfgMayRefuse) == 0 && WriteWineVersionSetting(name));
    if (!set) {
        AutomationFailure() << "cannot make Wine report " << std::wstring(name);
    }
    return set;
}

ScopedWindowsVersion::ScopedWindowsVersion(const wchar_t* name)
{
    SetWineWindowsVersion(name);
}

ScopedWindowsVersion::~ScopedWindowsVersion()
{
    SetWineWindowsVersion(kWineDefaultVersion);
}
