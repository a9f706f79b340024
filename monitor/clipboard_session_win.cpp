/*
 * Puts narrow text on the clipboard as CF_TEXT; the memory block is freed here until
 * SetClipboardData accepts it and the clipboard takes it over.
 */
#include "monitor/clipboard_session_win.h"

#include "util/debug_log.h"
#include "util/scoped_handle_win.h"

#include <cstring>

bool ClipboardSession::PlaceNarrowText(const std::string& text)
{
    if (!open_) {
        return false;
    }
    // The clipboard takes only movable memory, and the extra byte holds the terminating null that
    // ends CF_TEXT: "abc" needs 4 bytes.
    ScopedGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1));
    if (!block) {
        DebugLog() << "clipboard: no memory for " << text.size() + 1 << " bytes" << std::endl;
        return false;
    }
    void* bytes = GlobalLock(block.Get());
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block.Get());
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, block.Get()) == nullptr) {
        DebugLog() << "clipboard: SetClipboardData failed " << GetLastError() << std::endl;
        return false;
    }
    block.Release();  // the clipboard's now
    return true;
}
