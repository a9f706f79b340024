/*
 * Copies a string into a movable global block and hands that block to the open clipboard. Until
 * the hand-over a smart pointer owns the block, so each early return frees it.
 */
#include "monitor/clipboard_session_win.h"

#include "util/debug_log.h"

#include <cstring>
#include <memory>

namespace {

struct GlobalFreer {
    void operator()(void* block) const { GlobalFree(static_cast<HGLOBAL>(block)); }
};
using GlobalBlock = std::unique_ptr<void, GlobalFreer>;

}  // namespace

bool ClipboardSession::PlaceNarrowText(const std::string& text)
{
    if (!open_) {
        return false;
    }
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1));
    if (!block) {
        DebugLog() << "clipboard: no memory for " << text.size() + 1 << " bytes" << std::endl;
        return false;
    }
    void* bytes = GlobalLock(block.get());
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block.get());
    // Emptied only once the block is filled, so running out of memory leaves the old contents in
    // place.
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, block.get()) == nullptr) {
        DebugLog() << "clipboard: SetClipboardData failed " << GetLastError() << std::endl;
        return false;
    }
    block.release();  // the clipboard's now
    return true;
}
