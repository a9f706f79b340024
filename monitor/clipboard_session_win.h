#pragma once
// The clipboard, open for as long as the object lives.
#include <windows.h>

#include <string>

class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~ClipboardSession()
    {
        if (open_) {
            CloseClipboard();
        }
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    // False when another program holds the clipboard.
    bool IsOpen() const { return open_; }

    // Replaces the clipboard's contents by text (ANSI code page) as CF_TEXT. On success the
    // memory block belongs to the clipboard; on failure the contents may be gone.
    bool PlaceNarrowText(const std::string& text);

private:
    bool open_;
};
