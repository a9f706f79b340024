#pragma once
// Tells the supported controller families apart by the attributes a drive reports.
#include "drive/smart_data.h"

// The numbers equal the controller kind of a raw status.
enum class ControllerCode : int {
    None = 0,
    JMicron = 1,   // JMicron JMF601/602
    Barefoot = 2,  // Indilinx Barefoot
};

ControllerCode DetectController(const SmartData& data);

// The firmware date bytes of a JMF attribute 232 entry are six ASCII digits (YYMMDD).
bool HasFirmwareDateDigits(const SmartAttributeEntry& entry);
