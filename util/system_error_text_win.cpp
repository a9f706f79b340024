/*
 * Has FormatMessageW allocate and fill the text, then copies it into a string while a guard frees
 * the system's block.
 */
#include "util/system_error_text.h"

#include "util/scoped_handle_win.h"

#include <windows.h>

std::wstring GetSystemErrorText(unsigned long code)
{
    wchar_t* buffer = nullptr;
    // Inserts are ignored because no arguments are passed for a message's %1; the width mask drops
    // the message's own line breaks.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                        FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    // With ALLOCATE_BUFFER the parameter takes the address of the pointer, hence the cast.
    const DWORD length = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const ScopedLocalMemory owned(buffer);
    if (length == 0 || buffer == nullptr) {
        return std::wstring();
    }
    return std::wstring(buffer, length);
}
