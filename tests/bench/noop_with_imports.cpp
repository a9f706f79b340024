// A 32-bit Windows program that does nothing but load, at its start, the system DLLs that the
// monitor loads only when it first calls them (user32, gdi32, comctl32, shell32, shlwapi, ole32,
// oleaut32, setupapi, beside advapi32): what loading them at start would cost under Wine.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <setupapi.h>
#include <shellapi.h>
#include <shlwapi.h>

namespace {
volatile int g_never = 0;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    if (g_never != 0) {  // referenced, never called: the imports stay in the program
        InitCommonControls();
        DragFinish(nullptr);
        PathRemoveFileSpecW(nullptr);
        CoInitialize(nullptr);
        GetStockObject(0);
        MessageBoxW(nullptr, nullptr, nullptr, 0);
        RegCloseKey(nullptr);
        SysFreeString(nullptr);
        SetupDiDestroyDeviceInfoList(nullptr);
    }
    return 0;
}
