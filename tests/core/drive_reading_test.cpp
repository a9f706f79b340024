// The drive set's reads of an ATA drive: what it hands the status, and when.
#include "core/drive_reading.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "tests/support/empty_tables.h"
#include "tests/support/fake_device_io.h"
#include "tests/support/smart_sector_builder.h"
#include "util/clock.h"
#include "util/debug_capture.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// ATA text holds two characters in each 16-bit word with the bytes swapped, so i ^ 1 exchanges
// neighbours: text[0] lands at offset + 1 and text[1] at offset. The text needs an even length, or
// its last character falls one byte past the field.
void PutAtaText(std::uint8_t* sector, std::size_t offset, const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        sector[offset + (i ^ 1)] = static_cast<std::uint8_t>(text[i]);
    }
}

// Each test starts from a Barefoot that answers as disk 3, with space-padded identity texts, 100
// power-on hours, an average erase count of 21 and a clock that stands still.
class DriveReading : public testing::Test {
protected:
    DriveReading()
    {
        PutAtaText(device.identifySector, 54, "OCZ-VERTEX" + std::string(30, ' '));
        PutAtaText(device.identifySector, 46, "1.30    ");
        PutAtaText(device.identifySector, 20, "    1234ABCD5678EFGH");
        SmartSectorBuilder sector;
        sector.Counter(9, 100).Counter(208, 21);
        std::memcpy(device.smartSector, sector.Bytes(), sizeof device.smartSector);
        disk.driveNumber = 3;
        disk.size = 64023257088;
        SetClockForTesting(time_from_string("2009-01-05 13:45:12"));
    }
    // Ends the fixed time, which would otherwise carry over into later tests.
    ~DriveReading() override { SetClockForTesting(ptime(boost::posix_time::not_a_date_time)); }

    FakeDeviceIo device;
    DiskInfo disk;
};

TEST_F(DriveReading, InitTakesIdentityAndCapacityAndMakesTheFirstDecode)
{
    CIDXStatus status;
    // A value that Init has to overwrite; without it the check for kFlashTypeUnknown below could
    // pass on an untouched status.
    status.SetFlashType(kFlashTypeSLC);
    ASSERT_TRUE(InitAtaStatus(status, disk, EmptyTables()));
    EXPECT_EQ(status.DriveNumber(), 3);
    EXPECT_EQ(status.Model(), "OCZ-VERTEX");
    EXPECT_EQ(status.FirmwareVersion(), "1.30");
    EXPECT_EQ(status.SerialNumber(), "1234ABCD5678EFGH");
    EXPECT_EQ(status.Capacity(), 64023257088u);
    EXPECT_EQ(status.FlashType(), kFlashTypeUnknown);
    EXPECT_EQ(status.PowerOnHours(), 0u) << "the Barefoot's first decode reads nothing";
    EXPECT_TRUE(status.TimeOfReading().is_not_a_date_time());
    EXPECT_EQ(device.events.front(), "open 3");
}

// Unlike the Barefoot, a CJMFStatus takes values from the first decode. Its block size depends on
// the capacity, so disk.size has to be stored before that decode; no UpdateStatus follows here
// that could make up for it.
TEST_F(DriveReading, InitUsesTheCapacityInTheFirstDecode)
{
    SmartSectorBuilder sector;
    sector.Entry(235, 4, {0x00, 0x3E, 0x80, 0x01, 0x00});
    std::memcpy(device.smartSector, sector.Bytes(), sizeof device.smartSector);
    disk.size = 64000000000;
    CJMFStatus status;
    ASSERT_TRUE(InitAtaStatus(status, disk, EmptyTables()));
    EXPECT_EQ(status.BlockSize(), 4);
}

TEST_F(DriveReading, InitFailsWhenTheDriveDoesNotAnswer)
{
    CIDXStatus unidentified;
    device.identifyCount = 0;
    EXPECT_FALSE(InitAtaStatus(unidentified, disk, EmptyTables()));
    EXPECT_EQ(unidentified.Model(), "");

    device.identifyCount = ata::kDataOutputLength;
    // One count for the read and one for its retry, both without data, while identify now answers
    // in full.
    device.readCounts = {0, 0};
    CIDXStatus unread;
    EXPECT_FALSE(InitAtaStatus(unread, disk, EmptyTables()));
    EXPECT_EQ(unread.Model(), "") << "nothing is stored before the read succeeded";
}

TEST_F(DriveReading, UpdateStampsTheLocalTimeAndDecodes)
{
    CIDXStatus status;
    ASSERT_TRUE(InitAtaStatus(status, disk, EmptyTables()));
    UpdateStatus(status);
    EXPECT_EQ(status.TimeOfReading(), time_from_string("2009-01-05 13:45:12"));
    EXPECT_EQ(status.PowerOnHours(), 100u);
    EXPECT_EQ(status.AverageEraseCount(), 21u);
}

TEST_F(DriveReading, AFailedUpdateKeepsTheLastGoodValues)
{
    CIDXStatus status;
    ASSERT_TRUE(InitAtaStatus(status, disk, EmptyTables()));
    UpdateStatus(status);
    // Three minutes on, so that a stamp made by the failed update would show.
    SetClockForTesting(time_from_string("2009-01-05 13:48:12"));
    device.readCounts = {527, 527};
    device.smartSector[2 + 3] = 0xFF;  // a new value that must not arrive
    ScopedDebugCapture capture;
    UpdateStatus(status);
    EXPECT_EQ(status.TimeOfReading(), time_from_string("2009-01-05 13:45:12"));
    EXPECT_EQ(status.PowerOnHours(), 100u);
    EXPECT_EQ(capture.Texts().back(), "Retry Failed.\n");
}

TEST_F(DriveReading, UpdateReadsOnlyOncePerCall)
{
    CIDXStatus status;
    ASSERT_TRUE(InitAtaStatus(status, disk, EmptyTables()));
    // Drops the commands sent by Init, so that the size below counts the update's alone. A read
    // that succeeds needs neither an enable command nor a retry.
    device.commands.clear();
    UpdateStatus(status);
    ASSERT_EQ(device.commands.size(), 1u);
    EXPECT_EQ(device.commands[0].code, ata::kSmartRcvDriveData);
}

}  // namespace
