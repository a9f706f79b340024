#pragma once
// The disk driver's S.M.A.R.T. control interface: its control codes, its packed input and output
// blocks, and the ATA commands the monitor sends through it. The layouts mirror the Windows
// SDK's IDEREGS, SENDCMDINPARAMS, DRIVERSTATUS and SENDCMDOUTPARAMS byte for byte; they live in
// namespace ata, and the constants have their own names, because winioctl.h defines the SDK's
// names as macros and types in files that include both.
#include <cstddef>
#include <cstdint>

namespace ata {

constexpr std::uint32_t kSmartSendDriveCommand = 0x0007C084;  // SMART_SEND_DRIVE_COMMAND
constexpr std::uint32_t kSmartRcvDriveData = 0x0007C088;      // SMART_RCV_DRIVE_DATA

constexpr std::size_t kSectorSize = 512;

// ATA registers.
constexpr std::uint8_t kFeatureEnableOperations = 0xD8;
constexpr std::uint8_t kFeatureReadData = 0xD0;
constexpr std::uint8_t kFeatureReadThresholds = 0xD1;
constexpr std::uint8_t kSmartCylLow = 0x4F;
constexpr std::uint8_t kSmartCylHigh = 0xC2;
constexpr std::uint8_t kCommandSmart = 0xB0;
constexpr std::uint8_t kCommandIdentifyDevice = 0xEC;
constexpr std::uint8_t kDeviceHeadEvenDrive = 0xA0;
constexpr std::uint8_t kDeviceHeadOddDrive = 0xB0;

struct IDEREGS {
    std::uint8_t bFeaturesReg;
    std::uint8_t bSectorCountReg;
    std::uint8_t bSectorNumberReg;
    std::uint8_t bCylLowReg;
    std::uint8_t bCylHighReg;
    std::uint8_t bDriveHeadReg;
    std::uint8_t bCommandReg;
    std::uint8_t bReserved;
};
static_assert(sizeof(IDEREGS) == 8, "IDEREGS is 8 bytes");

struct SENDCMDINPARAMS {
    std::uint8_t cBufferSize[4];  // little-endian
    IDEREGS irDriveRegs;
    std::uint8_t bDriveNumber;
    std::uint8_t bReserved[3];
    std::uint8_t dwReserved[16];
    std::uint8_t bBuffer[1];
};
static_assert(sizeof(SENDCMDINPARAMS) == 33, "SENDCMDINPARAMS is 33 bytes, packed");

struct DRIVERSTATUS {
    std::uint8_t bDriverError;
    std::uint8_t bIDEError;
    std::uint8_t bReserved[2];
    std::uint8_t dwReserved[8];
};
static_assert(sizeof(DRIVERSTATUS) == 12, "DRIVERSTATUS is 12 bytes");

struct SENDCMDOUTPARAMS {
    std::uint8_t cBufferSize[4];  // little-endian
    DRIVERSTATUS DriverStatus;
    std::uint8_t bBuffer[kSectorSize];
};
static_assert(sizeof(SENDCMDOUTPARAMS) == 528, "SENDCMDOUTPARAMS is 528 bytes, packed");
constexpr std::size_t kSectorOffset = offsetof(SENDCMDOUTPARAMS, bBuffer);
static_assert(kSectorOffset == 16, "the data sector follows cBufferSize and DRIVERSTATUS");

// Lengths passed with each command. ENABLE passes one byte less than the block holds, and its
// output area is the output block without the data sector.
constexpr std::uint32_t kEnableInputLength = 32;
constexpr std::uint32_t kEnableOutputLength = 16;
constexpr std::uint32_t kDataInputLength = sizeof(SENDCMDINPARAMS);
constexpr std::uint32_t kDataOutputLength = sizeof(SENDCMDOUTPARAMS);

// The input blocks of the commands, zeroed except for the command's own fields.
// ENABLE and READ DATA leave Device/Head and the drive number 0: the handle selects the drive.
SENDCMDINPARAMS MakeEnableSmartCommand();
SENDCMDINPARAMS MakeReadSmartDataCommand();
// READ THRESHOLDS travels as READ DATA does, with its own feature.
SENDCMDINPARAMS MakeReadSmartThresholdsCommand();
// Device/Head 0xA0 for even drive numbers and 0xB0 for odd ones; bDriveNumber the low byte.
SENDCMDINPARAMS MakeIdentifyDeviceCommand(std::uint32_t driveNumber);

std::uint32_t BufferSize(const SENDCMDINPARAMS& in);
std::uint32_t BufferSize(const SENDCMDOUTPARAMS& out);
void SetBufferSize(SENDCMDOUTPARAMS& out, std::uint32_t size);

}  // namespace ata
