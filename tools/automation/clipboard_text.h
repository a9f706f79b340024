#pragma once
#include <optional>
#include <string>

// The clipboard's CF_UNICODETEXT; empty when there is none or the clipboard stays busy.
std::optional<std::wstring> ReadClipboardText();

// Puts text on the clipboard (for tests that check it is replaced). False on failure.
bool WriteClipboardText(const std::wstring& text);
