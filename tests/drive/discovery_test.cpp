/*
 * Tests the text parsing behind disk discovery and the cache in front of it. The parsing half pins
 * how drive numbers and sizes are read from odd or empty texts. The cache half installs a disk
 * source of its own and checks when EnumerateDisks asks it and what reaches the caller's list.
 */
#include "drive/disk_discovery.h"

#include <gtest/gtest.h>

namespace {

TEST(DiskDiscovery, DriveNumberFromTheLastCharactersOfTheDeviceId)
{
    // Only the last two characters count, and anything but a digit among them is passed over:
    // "105" gives "05" and thus 5, and "DRIVE-5" gives 5, not -5.
    const struct {
        const wchar_t* deviceId;
        std::int32_t number;
    } cases[] = {
        {L"\\\\.\\PHYSICALDRIVE0", 0},   {L"\\\\.\\PHYSICALDRIVE5", 5},   {L"\\\\.\\PHYSICALDRIVE10", 10},
        {L"\\\\.\\PHYSICALDRIVE12", 12}, {L"\\\\.\\PHYSICALDRIVE99", 99}, {L"\\\\.\\PHYSICALDRIVE105", 5},
        {L"\\\\.\\PHYSICALDRIVE07", 7},  {L"\\\\.\\PHYSICALDRIVE", 0},    {L"7", 7},
        {L"", 0},                        {L"DRIVE-5", 5},                 {L"X 9", 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriveNumberFromDeviceId(c.deviceId), c.number) << std::wstring(c.deviceId).size();
    }
}

TEST(DiskDiscovery, SizeIsADecimalText)
{
    EXPECT_EQ(ParseDiskSize(L"82252800000"), 82252800000);
    // Leading blanks and a sign are accepted and reading stops at the first other character.
    // Without any digits the result is 0, and values out of range stop at the 64-bit limits.
    EXPECT_EQ(ParseDiskSize(L"  +64023257088 bytes"), 64023257088);
    EXPECT_EQ(ParseDiskSize(L"-5"), -5);
    EXPECT_EQ(ParseDiskSize(L"x1"), 0);
    EXPECT_EQ(ParseDiskSize(L""), 0);
    EXPECT_EQ(ParseDiskSize(L"99999999999999999999"), INT64_MAX);
    EXPECT_EQ(ParseDiskSize(L"-99999999999999999999"), INT64_MIN);
}

class DiskDiscoveryCache : public testing::Test {
protected:
    // The source is shared by the whole process, so it is reset even after a failed assertion.
    void TearDown() override { UseDiskSource(DiskSource()); }
};

TEST_F(DiskDiscoveryCache, TheFirstSuccessIsKept)
{
    int calls = 0;
    bool succeed = false;
    UseDiskSource([&](std::vector<DiskInfo>& disks) {
        ++calls;
        DiskInfo disk;
        // The drive number records which call produced the list: 2 means the second call, the
        // first to succeed.
        disk.driveNumber = calls;
        disks.push_back(disk);
        return succeed;
    });
    std::vector<DiskInfo> disks(3);
    EXPECT_FALSE(EnumerateDisks(disks));
    EXPECT_EQ(disks.size(), 3u) << "a failure leaves the caller's list";
    succeed = true;
    EXPECT_TRUE(EnumerateDisks(disks));
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].driveNumber, 2);
    EXPECT_TRUE(EnumerateDisks(disks));
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].driveNumber, 2) << "the same list, without asking again";
    EXPECT_EQ(calls, 2);
}

TEST_F(DiskDiscoveryCache, AnEmptyListIsASuccess)
{
    UseDiskSource([](std::vector<DiskInfo>&) { return true; });
    // The two old entries must go although the source adds nothing.
    std::vector<DiskInfo> disks(2);
    EXPECT_TRUE(EnumerateDisks(disks));
    EXPECT_TRUE(disks.empty());
}

}  // namespace
