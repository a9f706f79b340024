/*
 * Builds the zeroed input blocks that carry SMART and IDENTIFY DEVICE commands to the disk driver,
 * and converts the blocks' byte-array size fields to and from integers.
 */
#include "drive/ata_commands.h"

#include "drive/byte_order.h"

namespace ata {

namespace {

// The three SMART builders differ only in feature and data size. ATA requires the 0x4F/0xC2
// cylinder pair with command 0xB0; a drive aborts the command without it.
SENDCMDINPARAMS SmartCommand(std::uint8_t feature, std::uint32_t bufferSize)
{
    SENDCMDINPARAMS in{};
    WriteLE32(in.cBufferSize, bufferSize);
    in.irDriveRegs.bFeaturesReg = feature;
    in.irDriveRegs.bSectorCountReg = 1;
    in.irDriveRegs.bSectorNumberReg = 1;
    in.irDriveRegs.bCylLowReg = kSmartCylLow;
    in.irDriveRegs.bCylHighReg = kSmartCylHigh;
    in.irDriveRegs.bCommandReg = kCommandSmart;
    return in;
}

}  // namespace

SENDCMDINPARAMS MakeEnableSmartCommand()
{
    // Size 0, since enabling returns no data sector.
    return SmartCommand(kFeatureEnableOperations, 0);
}

SENDCMDINPARAMS MakeReadSmartDataCommand()
{
    return SmartCommand(kFeatureReadData, kSectorSize);
}

SENDCMDINPARAMS MakeReadSmartThresholdsCommand()
{
    return SmartCommand(kFeatureReadThresholds, kSectorSize);
}

SENDCMDINPARAMS MakeIdentifyDeviceCommand(std::uint32_t driveNumber)
{
    SENDCMDINPARAMS in{};
    WriteLE32(in.cBufferSize, kSectorSize);
    // Only the lowest bit decides: drive 2 gives 0xA0, drive 3 gives 0xB0.
    in.irDriveRegs.bDriveHeadReg = (driveNumber & 1) ? kDeviceHeadOddDrive : kDeviceHeadEvenDrive;
    in.irDriveRegs.bCommandReg = kCommandIdentifyDevice;
    in.bDriveNumber = static_cast<std::uint8_t>(driveNumber);
    return in;
}

std::uint32_t BufferSize(const SENDCMDINPARAMS& in)
{
    return ReadLE32(in.cBufferSize);
}

std::uint32_t BufferSize(const SENDCMDOUTPARAMS& out)
{
    return ReadLE32(out.cBufferSize);
}

void SetBufferSize(SENDCMDOUTPARAMS& out, std::uint32_t size)
{
    // Stored low byte first whatever the host's order: 512 becomes 00 02 00 00.
    WriteLE32(out.cBufferSize, size);
}

}  // namespace ata
