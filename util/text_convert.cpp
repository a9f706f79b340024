#include "util/text_convert.h"

#include <climits>
#include <cstdlib>
#include <cwchar>

// Character by character with the restartable conversions, so that one bad byte costs one
// character instead of the whole text (mbstowcs gives up on the first).
std::wstring ToWide(const std::string& narrow)
{
    std::wstring wide;
    wide.reserve(narrow.size());
    std::mbstate_t state{};
    const char* p = narrow.data();
    std::size_t left = narrow.size();
    while (left > 0) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, p, left, &state);
        if (used == 0) {
            break;  // NUL
        }
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            wide.push_back(L'\xFFFD');
            state = std::mbstate_t{};
            ++p;
            --left;
            continue;
        }
        wide.push_back(c);
        p += used;
        left -= used;
    }
    return wide;
}

std::string ToNarrow(const std::wstring& wide)
{
    std::string narrow;
    narrow.reserve(wide.size() * 2);
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX];
    for (const wchar_t c : wide) {
        if (c == L'\0') {
            break;
        }
        const std::size_t used = std::wcrtomb(buffer, c, &state);
        if (used == static_cast<std::size_t>(-1)) {
            narrow.push_back('?');
            state = std::mbstate_t{};
            continue;
        }
        narrow.append(buffer, used);
    }
    return narrow;
}
