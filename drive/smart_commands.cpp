/*
 * Sends SMART and identify commands to a physical drive, chosen by number, through the DeviceIo()
 * seam. A command function opens its own handle, passes it to SendOnce, which closes it right
 * after the call, and judges the answer; a retry therefore starts from a fresh open. ReadSmart
 * combines two of these steps: read, enable SMART if that failed, read again. The data and
 * identify reads judge success by the byte count returned, the enable and threshold commands by
 * the driver's result.
 */
#include "drive/smart_commands.h"

#include "drive/scoped_device.h"
#include "util/debug_log.h"

#include <algorithm>
#include <cstring>

namespace {

// The control call, then the drive is closed at once. The count stays 0 when the driver does
// not write it.
bool SendOnce(ScopedDevice& drive, std::uint32_t code, const ata::SENDCMDINPARAMS& in, std::uint32_t inLength,
              void* out, std::uint32_t outLength, std::uint32_t& returned)
{
    // Zeroed first because callers compare this count with the full answer length; a stale value
    // could make a failed call look complete.
    returned = 0;
    const bool ok = DeviceIo().Control(drive.Get(), code, &in, inLength, out, outLength, &returned);
    drive.Close();
    return ok;
}

}  // namespace

std::wstring PhysicalDrivePath(int driveNumber)
{
    return L"\\\\.\\PhysicalDrive" + std::to_wstring(driveNumber);
}

// A negative number is turned away before the cast, which would make -1 the drive number
// 4294967295.
DeviceHandle OpenPhysicalDrive(int driveNumber)
{
    if (driveNumber < 0) {
        return kInvalidDevice;  // no such device path
    }
    return DeviceIo().Open(static_cast<unsigned long>(driveNumber));
}

bool EnableSmart(int driveNumber)
{
    ScopedDevice drive(OpenPhysicalDrive(driveNumber));
    if (!drive.IsOpen()) {
        return false;
    }
    std::uint8_t out[ata::kEnableOutputLength] = {};
    std::uint32_t returned = 0;
    if (!SendOnce(drive, ata::kSmartSendDriveCommand, ata::MakeEnableSmartCommand(), ata::kEnableInputLength, out,
                  sizeof out, returned)) {
        DebugLog() << "EnableSmart Failed!" << std::endl;
        return false;
    }
    return true;
}

bool ReadSmartData(int driveNumber, ata::SENDCMDOUTPARAMS& out)
{
    ScopedDevice drive(OpenPhysicalDrive(driveNumber));
    if (!drive.IsOpen()) {
        DebugLog() << "GetIoCtrlHandle Failed!" << std::endl;
        return false;
    }
    // Clears what an earlier attempt left in the caller's block, since ReadSmart passes the same
    // block to both reads.
    std::memset(&out, 0, sizeof out);
    std::uint32_t returned = 0;
    // The driver's own result is not consulted: only a full answer counts.
    SendOnce(drive, ata::kSmartRcvDriveData, ata::MakeReadSmartDataCommand(), ata::kDataInputLength, &out,
             ata::kDataOutputLength, returned);
    if (returned != ata::kDataOutputLength) {
        DebugLog() << "GetSmartCmdOutParam Failed : dwReturned=" << std::dec << returned << std::endl;
        return false;
    }
    return true;
}

bool ReadSmart(int driveNumber, SmartData* data)
{
    if (data == nullptr) {
        return false;
    }
    data->Clear();
    ata::SENDCMDOUTPARAMS out{};
    bool read = ReadSmartData(driveNumber, out);
    // EnableSmart runs only after a failed read, and the second read only if enabling succeeded. A
    // drive that cannot be opened thus normally fails in EnableSmart too and is not read a second
    // time.
    if (!read && EnableSmart(driveNumber)) {
        read = ReadSmartData(driveNumber, out);
    }
    if (!read) {
        DebugLog() << "Retry Failed." << std::endl;
        return false;
    }
    data->Assign(out.bBuffer);
    return true;
}

SmartThresholds ReadSmartThresholds(int driveNumber)
{
    // Returned both when the drive cannot be opened and when the driver refuses the command.
    SmartThresholds refused;
    refused.SetState(ThresholdsState::Refused);
    ScopedDevice drive(OpenPhysicalDrive(driveNumber));
    if (!drive.IsOpen()) {
        return refused;
    }
    ata::SENDCMDOUTPARAMS out{};
    std::uint32_t returned = 0;
    if (!SendOnce(drive, ata::kSmartRcvDriveData, ata::MakeReadSmartThresholdsCommand(), ata::kDataInputLength,
                  &out, ata::kDataOutputLength, returned)) {
        return refused;  // no fault: many drives have no thresholds to give
    }
    // The count includes the header before the sector: 528 bytes returned leave 512. Without the
    // comparison a count smaller than the header would wrap to a huge unsigned number, which the
    // min below would turn into a full sector.
    const std::size_t sectorBytes = returned > ata::kSectorOffset ? returned - ata::kSectorOffset : 0;
    return DecodeSmartThresholds(out.bBuffer, std::min<std::size_t>(sectorBytes, ata::kSectorSize));
}

bool IdentifyDevice(int driveNumber, IdentifySector* sector, IdentifyTexts* texts)
{
    if (sector == nullptr) {
        return false;
    }
    sector->fill(0);
    if (texts != nullptr) {
        *texts = IdentifyTexts();
    }
    ScopedDevice drive(OpenPhysicalDrive(driveNumber));
    if (!drive.IsOpen()) {
        return false;
    }
    ata::SENDCMDOUTPARAMS out{};
    std::uint32_t returned = 0;
    SendOnce(drive, ata::kSmartRcvDriveData, ata::MakeIdentifyDeviceCommand(static_cast<std::uint32_t>(driveNumber)),
             ata::kDataInputLength, &out, ata::kDataOutputLength, returned);
    if (returned != ata::kDataOutputLength) {
        return false;
    }
    std::memcpy(sector->data(), out.bBuffer, sector->size());
    // Runs after the copy because it works on the caller's sector and changes the text fields
    // there.
    if (texts != nullptr) {
        *texts = ExtractIdentifyTexts(*sector);
    }
    return true;
}
