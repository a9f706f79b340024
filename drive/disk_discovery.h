#pragma once
// The machine's disks. The first successful enumeration is kept: later calls copy it, whatever
// has been attached since, until a rediscovery asks again. The disks come from WMI
// (Win32_DiskDrive), unless the simulated drives or a test put another source in place.
#include "drive/disk_info.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// On success disks is replaced by the list.
bool EnumerateDisks(std::vector<DiskInfo>& disks);

// Asks the source again (a disk was attached or removed) and keeps the new list in place of the
// old one when that succeeds. On success disks is replaced by the new list.
bool RediscoverDisks(std::vector<DiskInfo>& disks);

// A drive number no \\.\PhysicalDriveN can have: the disk is not probed.
constexpr std::int32_t kNoDriveNumber = -1;

// The drive number of a DeviceID such as \\.\PHYSICALDRIVE12: the whole run of decimal digits at
// its end, of any length; 0 when it does not end in a digit, kNoDriveNumber when the number is
// beyond a signed 32-bit value.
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
