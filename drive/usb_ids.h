#pragma once
// The USB ids of the bridge a disk hangs from: vendor, product and, where the system gives it,
// bcdDevice (the release number; one id may serve two chips that only it tells apart). Under
// Windows they come from the disk's device node and its parents (SetupAPI); natively there are
// none. The simulated drives put their own source in place, which gives each drive the ids of its
// description.
#include <cstdint>
#include <functional>
#include <string>

struct UsbIds {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    bool hasBcd = false;
    std::uint16_t bcd = 0;
};

// False when the disk is not behind a USB device or its ids cannot be read.
bool ReadUsbIds(std::int32_t driveNumber, UsbIds& ids);

// The platform's reading, without a source put in place.
bool ReadSystemUsbIds(std::int32_t driveNumber, UsbIds& ids);

// The ids come from source from now on (an empty function restores the system's).
using UsbIdSource = std::function<bool(std::int32_t, UsbIds&)>;
void UseUsbIdSource(UsbIdSource source);

// A device instance or hardware id such as USB\VID_174C&PID_2362&REV_0100\... (letters in
// either case): the four hexadecimal digits after VID_ and PID_, and after REV_ when it is there.
// False when it does not begin with USB\ or lacks either id.
bool ParseUsbDeviceId(const std::wstring& id, UsbIds& ids);

// "174c:2362" or "174c:2362:0100", for trace lines.
std::string UsbIdsText(const UsbIds& ids);
