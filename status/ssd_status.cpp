/*
 * Stores a drive's identity in the common base; decoding is left to the derived classes.
 */
#include "status/ssd_status.h"

CSSDStatus::CSSDStatus(std::int32_t controllerKind) : controllerKind_(controllerKind) {}

CSSDStatus::~CSSDStatus() = default;

void CSSDStatus::SetIdentity(const DiskInfo& disk, const IdentifyTexts& texts)
{
    driveNumber_ = disk.driveNumber;
    model_ = texts.model;
    serialNumber_ = texts.serialNumber;
    firmwareVersion_ = texts.firmwareVersion;
    capacity_ = static_cast<std::uint64_t>(disk.size);
    // A repeated call also discards a decoded flash type.
    flashType_ = kFlashTypeUnknown;
}
