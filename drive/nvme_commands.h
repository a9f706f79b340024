#pragma once
// The two NVMe reads of the monitor through the device seam: IOCTL_STORAGE_QUERY_PROPERTY with
// the protocol-specific property (Windows 10 and later). Each fails with one trace line where
// the system or the driver does not support the query.
#include "drive/nvme_query.h"

#include <cstdint>
#include <vector>

// The Identify Controller data structure (kIdentifySize bytes) of drive N.
bool ReadNVMeIdentify(int driveNumber, std::vector<std::uint8_t>& identify);

// The SMART / Health Information log page (kHealthLogSize bytes) of drive N.
bool ReadNVMeHealthLog(int driveNumber, std::vector<std::uint8_t>& log);
