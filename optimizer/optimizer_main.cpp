// Entry of QXOptimizer, the optimiser as a program of its own.
#include "util/exe_directory.h"
#include "util/program_locale.h"
#include "util/single_instance.h"
#include "util/windows_version.h"

#include <windows.h>

#include <string>

namespace {
HINSTANCE g_instance = nullptr;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    if (!ClaimSingleInstance(L"QXOptimizer")) {
        MessageBoxW(nullptr, L"Already Opened!", L"QXOptimizer", MB_OK | MB_SYSTEMMODAL);
        return 0;
    }
    g_instance = instance;
    SetProgramLocale();
    const std::wstring settings_file = GetExeDirectory() + L"\\QXMonitor.ini";
    if (!IsOptimizerSupported(GetWindowsVersion())) {
        MessageBoxW(nullptr, L"Windows XP/Vista/7 Only!", L"QXOptimizer", MB_OK);
        return 0;
    }
    (void)settings_file;
    return 0;
}
