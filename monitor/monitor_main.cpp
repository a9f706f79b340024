// Entry of QXMonitor.
#include "core/qx_smart.h"
#include "util/program_locale.h"
#include "util/single_instance.h"

#include <windows.h>

namespace {

constexpr wchar_t kProgramName[] = L"QXMonitor";
constexpr wchar_t kAlreadyOpened[] = L"Already Opened!";
constexpr wchar_t kNoSuitableDrive[] = L"No Suitable Drive!";

void ShowStartupMessage(const wchar_t* text)
{
    MessageBoxW(nullptr, text, kProgramName, MB_OK | MB_SYSTEMMODAL);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    SetProgramLocale();
    if (!ClaimSingleInstance(kProgramName)) {
        ShowStartupMessage(kAlreadyOpened);
        return 0;
    }
    // Makes the drive set (flash table, discovery, first reads) and the first refresh, which no
    // observer sees yet: it only tells whether there is anything to monitor.
    if (CQXSmart::Instance().Statuses().empty()) {
        ShowStartupMessage(kNoSuitableDrive);
        return 0;
    }
    // The hidden main window with the notification icon and the message loop come next.
    return 0;
}
