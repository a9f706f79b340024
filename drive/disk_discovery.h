#pragma once
// The machine's disks. The first successful enumeration is kept for the life of the process:
// later calls copy it, whatever has been attached since. The disks come from WMI
// (Win32_DiskDrive), unless the simulated drives or a test put another source in place.
#include "drive/disk_info.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// On success disks is replaced by the list.
bool EnumerateDisks(std::vector<DiskInfo>& disks);

// The drive number of a DeviceID such as \\.\PHYSICALDRIVE12: its last two characters when they
// read as 10 or more, else its last character; 0 when that is no digit. Numbers 0 to 99.
std::int32_t DriveNumberFromDeviceId(const std::wstring& deviceId);

// The "Size" text: leading blanks, a sign, decimal digits up to the first other character;
// 0 without digits. A value beyond 64 bits stays at the limit.
std::int64_t ParseDiskSize(const std::wstring& text);

// The platform's enumeration, without the cache: WMI under Windows; natively it fails.
bool EnumerateSystemDisks(std::vector<DiskInfo>& disks);

// The disks come from source from now on (an empty function restores the system's), and the
// kept list is forgotten. The simulated drives and tests use it.
using DiskSource = std::function<bool(std::vector<DiskInfo>&)>;
void UseDiskSource(DiskSource source);
