// The system's reading of a disk's USB ids, against Wine's real SetupAPI and configuration
// manager: Wine's disks hang from no USB device, and a drive number no disk has finds nothing.
#include "drive/usb_ids.h"

#include <gtest/gtest.h>

TEST(UsbIdsSystem, WinesDisksHangFromNoUsbBridge)
{
    for (const std::int32_t number : {0, 1, 7, -1}) {
        UsbIds ids;
        EXPECT_FALSE(ReadSystemUsbIds(number, ids)) << "drive " << number;
        EXPECT_EQ(ids.vendor, 0) << "untouched";
    }
}
