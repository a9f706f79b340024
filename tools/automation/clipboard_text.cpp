/*
 * Reads and writes the clipboard as Unicode text. Both functions hold the clipboard open for their
 * own scope and reach the text through global memory that has to be locked first. Guard objects
 * unlock the memory and close the clipboard on each return.
 */
#include "tools/automation/clipboard_text.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr int kOpenAttempts = 50;
constexpr DWORD kOpenRetryMs = 20;

// Another process may hold the clipboard for a moment (the program being tested, writing).
class OpenClipboardScope {
public:
    OpenClipboardScope()
    {
        // Up to 50 attempts with 20 ms after each failure, so a busy clipboard costs about a
        // second before IsOpen answers false.
        for (int i = 0; i < kOpenAttempts && !open_; ++i) {
            open_ = OpenClipboard(nullptr) != 0;
            if (!open_) {
                Sleep(kOpenRetryMs);
            }
        }
    }
    ~OpenClipboardScope()
    {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~GlobalLockScope()
    {
        if (data_ != nullptr) {
            GlobalUnlock(memory_);
        }
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    void* Data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

HGLOBAL CopyToGlobalMemory(const std::wstring& text)
{
    // The terminating NUL is counted and copied too, since readers find the end by it: "ab" takes
    // 3 characters, 6 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return nullptr;
    }
    {
        // The inner block ends the lock before GlobalFree below. On success the lock ends with the
        // return, so the clipboard gets unlocked memory.
        GlobalLockScope lock(memory);
        if (lock.Data() != nullptr) {
            std::memcpy(lock.Data(), text.c_str(), bytes);
            return memory;
        }
    }
    GlobalFree(memory);
    return nullptr;
}

}  // namespace

std::optional<std::wstring> ReadClipboardText()
{
    OpenClipboardScope clipboard;
    const HANDLE data = clipboard.IsOpen() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    // The memory belongs to the clipboard, so it is copied and not freed. The lock is declared
    // after the clipboard scope and therefore ends before the clipboard closes.
    GlobalLockScope lock(data);
    if (lock.Data() == nullptr) {
        return std::nullopt;
    }
    return std::wstring(static_cast<const wchar_t*>(lock.Data()));
}

bool WriteClipboardText(const std::wstring& text)
{
    OpenClipboardScope clipboard;
    if (!clipboard.IsOpen() || !EmptyClipboard()) {
        return false;
    }
    HGLOBAL memory = CopyToGlobalMemory(text);
    // On success the clipboard owns the memory.
    if (memory == nullptr || SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        // The memory is still ours when SetClipboardData fails; GlobalFree ignores null.
        GlobalFree(memory);
        return false;
    }
    return true;
}
