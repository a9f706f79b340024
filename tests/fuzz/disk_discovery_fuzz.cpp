// Any "Size" and "DeviceID" text as WMI may hand it over: the input's 16-bit units are the wide
// characters, split at the first zero unit into the size text and the DeviceID.
#include "drive/disk_discovery.h"

#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>

namespace {

// The drive number told another way: the digits after the last non-digit, without their leading
// zeros, converted by the library when they can fit 32 bits.
std::int64_t ReferenceDriveNumber(const std::wstring& id)
{
    const std::size_t last = id.find_last_not_of(L"0123456789");
    std::wstring digits = last == std::wstring::npos ? id : id.substr(last + 1);
    digits.erase(0, digits.find_first_not_of(L'0'));
    if (digits.empty()) {
        return 0;
    }
    if (digits.size() > 10) {
        return kNoDriveNumber;
    }
    const long long number = std::stoll(digits);
    return number > std::numeric_limits<std::int32_t>::max() ? kNoDriveNumber : number;
}

bool IsAscii(const std::wstring& text)
{
    for (const wchar_t c : text) {
        if (c == 0 || c > 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::wstring texts[2];
    int part = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0 && part == 0) {
            part = 1;
            continue;
        }
        texts[part] += unit;
    }
    const std::wstring& sizeText = texts[0];
    const std::wstring& deviceId = texts[1];

    if (DriveNumberFromDeviceId(deviceId) != ReferenceDriveNumber(deviceId)) {
        __builtin_trap();
    }
    const std::int64_t parsed = ParseDiskSize(sizeText);
    // The C runtime's conversion saturates as the size reading does; compared on plain ASCII,
    // where both agree on what a blank is.
    if (IsAscii(sizeText)) {
        const long long expected = std::wcstoll(sizeText.c_str(), nullptr, 10);
        if (parsed != expected) {
            __builtin_trap();
        }
    }
    return 0;
}
