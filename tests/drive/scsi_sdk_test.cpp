// The portable pass-through layout and codes must be the SDK's own for a 32-bit process, or the
// storage driver misreads every command sent to a USB bridge.
#include "drive/scsi_pass_through.h"

#include <windows.h>
#include <ntddscsi.h>

#include <gtest/gtest.h>

// These checks run in the compiler, so a mismatch stops the build before a test can run. Names
// with scsi:: are the portable ones, the unqualified ones come from ntddscsi.h.
static_assert(scsi::kPassThrough == IOCTL_SCSI_PASS_THROUGH, "IOCTL_SCSI_PASS_THROUGH");
static_assert(scsi::kPassThroughDirect == IOCTL_SCSI_PASS_THROUGH_DIRECT, "IOCTL_SCSI_PASS_THROUGH_DIRECT");
static_assert(sizeof(scsi::SCSI_PASS_THROUGH) == sizeof(SCSI_PASS_THROUGH), "SCSI_PASS_THROUGH");
static_assert(sizeof(scsi::SCSI_PASS_THROUGH_DIRECT) == sizeof(SCSI_PASS_THROUGH_DIRECT), "SCSI_PASS_THROUGH_DIRECT");
// Equal sizes do not prove equal layouts: two 4-byte fields could change places and leave sizeof
// as it was, so offsets are compared as well.
static_assert(offsetof(scsi::SCSI_PASS_THROUGH, DataTransferLength) == offsetof(SCSI_PASS_THROUGH, DataTransferLength),
              "DataTransferLength");
static_assert(offsetof(scsi::SCSI_PASS_THROUGH, DataBufferOffset) == offsetof(SCSI_PASS_THROUGH, DataBufferOffset),
              "DataBufferOffset");
static_assert(offsetof(scsi::SCSI_PASS_THROUGH, SenseInfoOffset) == offsetof(SCSI_PASS_THROUGH, SenseInfoOffset),
              "SenseInfoOffset");
static_assert(offsetof(scsi::SCSI_PASS_THROUGH, Cdb) == offsetof(SCSI_PASS_THROUGH, Cdb), "Cdb");
static_assert(offsetof(scsi::SCSI_PASS_THROUGH_DIRECT, DataBuffer) == offsetof(SCSI_PASS_THROUGH_DIRECT, DataBuffer),
              "DataBuffer");
static_assert(offsetof(scsi::SCSI_PASS_THROUGH_DIRECT, Cdb) == offsetof(SCSI_PASS_THROUGH_DIRECT, Cdb), "Cdb");

TEST(ScsiSdk, DirectionsAreTheSdks)
{
    EXPECT_EQ(scsi::kDataOut, SCSI_IOCTL_DATA_OUT);
    EXPECT_EQ(scsi::kDataIn, SCSI_IOCTL_DATA_IN);
    EXPECT_EQ(scsi::kDataUnspecified, SCSI_IOCTL_DATA_UNSPECIFIED);
    // 44 holds for 4-byte pointers: the fields before Cdb take 28 bytes and Cdb 16. A 64-bit build
    // widens DataBufferOffset and pads the end, which makes 56.
    EXPECT_EQ(sizeof(SCSI_PASS_THROUGH), 44u);
}
