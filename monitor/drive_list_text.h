#pragma once
// The text of a drive in the drive window's drive list.
#include <string>

class CSSDStatus;

// "MODEL (Drive #N, 30.0GB)"; without the size part when the capacity is unknown (zero):
// "MODEL (Drive #N)"; a drive behind a USB bridge adds how it is attached:
// "MODEL (Drive #N, 1000.2GB, USB, ASMedia NVMe bridge)". Narrow text.
std::string DriveListText(const CSSDStatus& status);
