#include "core/history_file_name.h"

#include "util/text_compare.h"
#include "util/text_convert.h"

namespace {

bool IsForbidden(wchar_t c)
{
    if (c < 0x20 || c == 0x7F) {
        return true;
    }
    switch (c) {
    case L'\\':
    case L'/':
    case L':':
    case L'*':
    case L'?':
    case L'"':
    case L'<':
    case L'>':
    case L'|':
        return true;
    default:
        return false;
    }
}

// Only characters up to 0x7F are escaped, so two digits always do.
std::wstring Escape(wchar_t c)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    const auto code = static_cast<unsigned long>(c);
    return {L'%', kHex[(code >> 4) & 0xF], kHex[code & 0xF]};
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    return -1;
}

// A "%" at position is escaped only where the name would read as an escape from there: the two
// characters after it are the digits of an escaped character or of "%" itself. Windows names do
// not tell case, so lowercase digits count too. Every other "%" stays, and with it the names of
// existing logs.
bool EscapesPercent(const std::wstring& name, std::size_t position)
{
    if (name.size() - position < 3) {
        return false;
    }
    const int high = HexValue(name[position + 1]);
    const int low = HexValue(name[position + 2]);
    if (high < 0 || low < 0) {
        return false;
    }
    const auto code = static_cast<wchar_t>(high * 16 + low);
    return code == L'%' || IsForbidden(code);
}

std::wstring AsciiUpper(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - L'a' + L'A');
        }
    }
    return text;
}

// Windows checks the part before the first dot, with trailing blanks removed.
bool IsDeviceName(const std::wstring& name)
{
    std::wstring base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ') {
        base.pop_back();
    }
    base = AsciiUpper(base);
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* device : kDevices) {
        if (base == device) {
            return true;
        }
    }
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0)) {
        const wchar_t digit = base[3];
        // Windows also takes the superscript digits ¹ ² ³ for port numbers.
        return (digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
    }
    return false;
}

}  // namespace

std::wstring SafeFileName(const std::wstring& name)
{
    std::wstring safe;
    safe.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (IsForbidden(c) || (c == L'%' && EscapesPercent(name, i))) {
            safe += Escape(c);
        } else {
            safe += c;
        }
    }
    if (IsDeviceName(safe)) {
        safe.insert(safe.begin(), L'_');
    }
    return safe;
}

bool SameFileName(const std::wstring& a, const std::wstring& b)
{
    return EqualIgnoringCase(a, b);
}

std::wstring HistoryFileName(const std::string& model, const std::string& serial, const wchar_t* extension)
{
    return SafeFileName(ToWide(model) + L"_" + ToWide(serial) + extension);
}
