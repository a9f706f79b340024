/*
 * Opens a drive and rereads it, leaving the decoding to the derived class. Init stores the drive
 * number by which Update and ReadIdentity later reach the drive.
 */
#include "status/ssd_status.h"

#include "drive/smart_commands.h"
#include "util/clock.h"

CSSDStatus::CSSDStatus(std::int32_t controllerKind) : controllerKind_(controllerKind) {}

CSSDStatus::~CSSDStatus() = default;

bool CSSDStatus::Init(const DiskInfo& disk)
{
    // Stored before the reads, so it stays set even when Init fails; the identity fields wait
    // until both reads succeed.
    driveNumber_ = disk.driveNumber;
    IdentifySector identify;
    IdentifyTexts texts;
    if (!IdentifyDevice(driveNumber_, &identify, &texts)) {
        return false;
    }
    SmartData data;
    if (!ReadSmart(driveNumber_, &data)) {
        return false;
    }
    model_ = texts.model;
    serialNumber_ = texts.serialNumber;
    firmwareVersion_ = texts.firmwareVersion;
    capacity_ = static_cast<std::uint64_t>(disk.size);
    // Reset before InitFromSmart, which may then set the real type.
    flashType_ = kFlashTypeUnknown;
    return InitFromSmart(data);
}

bool CSSDStatus::ReadIdentity(IdentifyTexts& texts) const
{
    IdentifySector sector;
    return IdentifyDevice(driveNumber_, &sector, &texts);
}

bool CSSDStatus::Update()
{
    SmartData data;
    if (!ReadSmart(driveNumber_, &data)) {
        return false;
    }
    timeOfReading_ = LocalNow();
    UpdateFromSmart(data);
    return true;
}
