#include "core/message_box.h"

#include "util/debug_log.h"

#include <windows.h>

void ShowSystemModalMessage(OwnerWindow owner, const std::wstring& text, const std::wstring& caption)
{
    if (RedirectedMessage(text, caption)) {
        return;
    }
    FlushDebugLog();  // the box may be the last thing the program does
    MessageBoxW(static_cast<HWND>(owner), text.c_str(), caption.c_str(), MB_OK | MB_SYSTEMMODAL);
}
