#include "core/history_file_name.h"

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

std::wstring Escape(wchar_t c)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    const auto code = static_cast<unsigned long>(c);
    std::wstring text(1, L'%');
    const int digits = code > 0xFF ? 4 : 2;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        text += kHex[(code >> shift) & 0xF];
    }
    return text;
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
    for (const wchar_t c : name) {
        if (IsForbidden(c)) {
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

std::wstring HistoryFileName(const std::string& model, const std::string& serial, const wchar_t* extension)
{
    return SafeFileName(ToWide(model) + L"_" + ToWide(serial) + extension);
}
