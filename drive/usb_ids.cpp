/*
 * Extracts vendor, product and release numbers from Windows device ids, formats them for trace
 * lines, and chooses where a drive's ids come from. ReadUsbIds asks the one source held in
 * Source() and falls back to ReadSystemUsbIds while that is empty, so UseUsbIdSource takes effect
 * from the next read on. Parsing stops at the second backslash and leaves the caller's UsbIds
 * untouched unless both vendor and product are found.
 */
#include "drive/usb_ids.h"

#include <cstdio>
#include <utility>

namespace {

// A function's static is built on first use, so a source can be put in place even during static
// initialization.
UsbIdSource& Source()
{
    static UsbIdSource source;
    return source;
}

wchar_t Upper(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    c = Upper(c);
    return c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
}

// The four hexadecimal digits right after the first "KEY_" of the id's own part (before the
// instance's "\"), where KEY_ begins the id or follows "\" or "&".
bool FindField(const std::wstring& id, const wchar_t* key, std::uint16_t& value)
{
    const std::wstring wanted(key);
    // The bound leaves room for the key and four digits, so the reads below stay inside id.
    for (std::size_t at = 0; at + wanted.size() + 4 <= id.size(); ++at) {
        if (at > 0 && id[at - 1] != L'\\' && id[at - 1] != L'&') {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < wanted.size() && same; ++i) {
            same = Upper(id[at + i]) == wanted[i];
        }
        if (!same) {
            continue;
        }
        unsigned number = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int digit = HexValue(id[at + wanted.size() + i]);
            // The first KEY_ decides: a bad digit ends the search instead of moving on to a later
            // one.
            if (digit < 0) {
                return false;
            }
            number = (number << 4) | static_cast<unsigned>(digit);
        }
        value = static_cast<std::uint16_t>(number);
        return true;
    }
    return false;
}

}  // namespace

bool ReadUsbIds(std::int32_t driveNumber, UsbIds& ids)
{
    const UsbIdSource& source = Source();
    return source ? source(driveNumber, ids) : ReadSystemUsbIds(driveNumber, ids);
}

void UseUsbIdSource(UsbIdSource source)
{
    Source() = std::move(source);
}

bool ParseUsbDeviceId(const std::wstring& id, UsbIds& ids)
{
    if (id.size() < 4 || Upper(id[0]) != L'U' || Upper(id[1]) != L'S' || Upper(id[2]) != L'B' || id[3] != L'\\') {
        return false;
    }
    // The device's own part: what follows the next backslash is its instance.
    const std::size_t end = id.find(L'\\', 4);
    const std::wstring own = id.substr(0, end == std::wstring::npos ? id.size() : end);
    UsbIds parsed;
    if (!FindField(own, L"VID_", parsed.vendor) || !FindField(own, L"PID_", parsed.product)) {
        return false;
    }
    // A missing REV_ is no failure: hasBcd is then false and bcd stays 0, as FindField writes only
    // on success.
    parsed.hasBcd = FindField(own, L"REV_", parsed.bcd);
    ids = parsed;
    return true;
}

std::string UsbIdsText(const UsbIds& ids)
{
    // The longer form takes 14 characters and the closing NUL.
    char text[16];
    if (ids.hasBcd) {
        std::snprintf(text, sizeof text, "%04x:%04x:%04x", ids.vendor, ids.product, ids.bcd);
    } else {
        std::snprintf(text, sizeof text, "%04x:%04x", ids.vendor, ids.product);
    }
    return text;
}
