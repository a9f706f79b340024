#pragma once
// The text of a drive in the drive window's drive list.
#include <string>

class CSSDStatus;

// "MODEL (Drive #N, 30.0GB)"; without the size part when the capacity is unknown (zero):
// "MODEL (Drive #N)". Narrow text.
std::string DriveListText(const CSSDStatus& status);
