// The portable layouts and codes must be the SDK's own, or the driver misreads every command.
#include "drive/ata_commands.h"

#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

// Checked while compiling, so a mismatch stops the build before a test could send a wrong request.
static_assert(ata::kSmartSendDriveCommand == SMART_SEND_DRIVE_COMMAND, "SMART_SEND_DRIVE_COMMAND");
static_assert(ata::kSmartRcvDriveData == SMART_RCV_DRIVE_DATA, "SMART_RCV_DRIVE_DATA");
static_assert(sizeof(ata::IDEREGS) == sizeof(IDEREGS), "IDEREGS");
static_assert(sizeof(ata::SENDCMDINPARAMS) == sizeof(SENDCMDINPARAMS), "SENDCMDINPARAMS");
static_assert(sizeof(ata::DRIVERSTATUS) == sizeof(DRIVERSTATUS), "DRIVERSTATUS");
// The SDK declares the data sector as bBuffer[1].
static_assert(sizeof(ata::SENDCMDOUTPARAMS) == sizeof(SENDCMDOUTPARAMS) - 1 + 512, "SENDCMDOUTPARAMS");
// Equal sizes would not reveal fields in a different order, so the offsets of the fields that
// matter are compared too.
static_assert(offsetof(ata::SENDCMDINPARAMS, bDriveNumber) == offsetof(SENDCMDINPARAMS, bDriveNumber),
              "bDriveNumber");
// The data must begin where the SDK's one-byte array begins, or the sector would be read shifted.
static_assert(offsetof(ata::SENDCMDOUTPARAMS, bBuffer) == offsetof(SENDCMDOUTPARAMS, bBuffer), "bBuffer");

// Ordinary expectations, so one run lists each register value that differs.
TEST(AtaSdk, RegisterValuesMatchTheSdk)
{
    EXPECT_EQ(ata::kFeatureEnableOperations, ENABLE_SMART);
    EXPECT_EQ(ata::kFeatureReadData, READ_ATTRIBUTES);
    EXPECT_EQ(ata::kSmartCylLow, SMART_CYL_LOW);
    EXPECT_EQ(ata::kSmartCylHigh, SMART_CYL_HI);
    EXPECT_EQ(ata::kCommandSmart, SMART_CMD);
    EXPECT_EQ(ata::kCommandIdentifyDevice, ID_CMD);
}
