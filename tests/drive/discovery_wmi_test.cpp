// Disk discovery through Wine's own WMI: the service check and the Win32_DiskDrive query.
#include "drive/disk_discovery.h"
#include "drive/wmi_service.h"

#include <gtest/gtest.h>

namespace {

// The driveNumber check ties each disk to its list position, so the list has to come out ordered
// by number, 0 and then 1. The size is asserted inside ASSERT_EQ's guarantee of two entries.
TEST(WmiDiscovery, ListsWinesDisksWithTheirNumbers)
{
    std::vector<DiskInfo> disks;
    ASSERT_TRUE(EnumerateSystemDisks(disks));
    ASSERT_EQ(disks.size(), 2u);
    for (std::size_t i = 0; i < disks.size(); ++i) {
        EXPECT_EQ(disks[i].driveNumber, static_cast<std::int32_t>(i));
        EXPECT_EQ(disks[i].model, L"Wine Disk Drive");
        EXPECT_GT(disks[i].size, 0) << "Size is a decimal text";
        EXPECT_EQ(disks[i].scsiPort, 0) << "Wine fails SCSIPort: the default stays";
        EXPECT_EQ(disks[i].scsiTargetId, 0);
    }
}

// The enumeration comes first because it is what brings the service up, so the order of these
// calls matters.
TEST(WmiDiscovery, TheServiceRunsAfterTheCheck)
{
    std::vector<DiskInfo> disks;
    ASSERT_TRUE(EnumerateSystemDisks(disks));
    EXPECT_TRUE(IsWmiServiceRunning());
    EXPECT_TRUE(StartWmiService()) << "a running service is left as it is";
}

TEST(WmiDiscovery, EnumerateDisksKeepsTheWmiList)
{
    std::vector<DiskInfo> disks;
    ASSERT_TRUE(EnumerateDisks(disks));
    EXPECT_EQ(disks.size(), 2u);
}

}  // namespace
