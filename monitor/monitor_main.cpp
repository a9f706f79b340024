// Entry of QXMonitor.
#include "util/program_locale.h"
#include "util/single_instance.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    SetProgramLocale();
    if (!ClaimSingleInstance(L"QXMonitor")) {
        MessageBoxW(nullptr, L"Already Opened!", L"QXMonitor", MB_OK | MB_SYSTEMMODAL);
        return 0;
    }
    return 0;
}
