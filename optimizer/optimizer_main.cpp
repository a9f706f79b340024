// Entry of QXOptimizer, the optimiser as a program of its own.
#include "drive/simulation/simulation_folder.h"
#include "optimizer/optimizer_dialog_win.h"
#include "optimizer/optimizer_texts.h"
#include "util/program_locale.h"
#include "util/settings_file_name.h"
#include "util/single_instance.h"
#include "util/ui_language_selection.h"
#include "util/windows_version.h"

#include <windows.h>

#include <exception>
#include <string>

// The exit code is 0 on every path: failures inside the optimiser are reported by its boxes.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    UseEnvironmentSimulation();
    if (!ClaimSingleInstance(L"QXOptimizer")) {
        MessageBoxW(nullptr, L"Already Opened!", L"QXOptimizer", MB_OK | MB_SYSTEMMODAL);
        return 0;
    }
    SetProgramLocale();
    const std::wstring settings_file = SettingsFilePath();
    SelectUiLanguage(settings_file);
    if (!IsOptimizerSupported(GetWindowsVersion())) {
        MessageBoxW(nullptr, L"Windows XP/Vista/7 Only!", L"QXOptimizer", MB_OK);
        return 0;
    }
    try {
        OpenOptimizer(nullptr, settings_file, CurrentOptimizerMessages().programWarning);
    } catch (const std::exception&) {
        // Only running out of memory gets here; the engine reports every other failure.
    }
    return 0;
}
