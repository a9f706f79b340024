/*
 * Tests reading, changing, listing and showing the write and read cache of disks, with a fake
 * device and a fake dialog in place of real ones. ReadDiskCache and ApplyDiskCache are tried on
 * single disks first. SetUpDisks and ApplyDisks then run over several, and the texts they leave in
 * the log are compared whole. The entries list links the steps: set-up fills it, the check boxes
 * show and change it, and applying compares it with the device.
 */
#include "dialog_fake.h"
#include "disk_cache_fake_device.h"
#include "engine_scoped_directory.h"
#include "optimizer/disk_cache.h"
#include "util/debug_capture.h"
#include "util/program_locale.h"

#include <gtest/gtest.h>

namespace {

class DiskCacheStep : public testing::Test {
public:
    DiskCacheStep() { SetProgramLocale(); }

    std::string Log() const { return folder.Read("QXOptimizer_log.txt"); }

    ScopedCurrentDirectory folder;
    FakeCacheDisks device;
    // Declared after the device, so it is destroyed first and the fake is no longer in use when
    // the device goes.
    ScopedDeviceIo useDevice{device};
    FakeOptimizerDialog dialog;
};

TEST_F(DiskCacheStep, DisplayName)
{
    EXPECT_EQ(DiskDisplayName(L"ABC SSD", 1), L"ABC SSD (Drive #1)");
}

TEST_F(DiskCacheStep, ReadTakesBothStates)
{
    // The arguments are the drive number, the write cache and the read cache, in that order.
    device.Add(1, true, false);
    DiskCacheEntry entry;
    ASSERT_TRUE(ReadDiskCache(1, L"ABC SSD", entry));
    EXPECT_EQ(entry.driveNumber, 1);
    EXPECT_EQ(entry.displayName, L"ABC SSD (Drive #1)");
    EXPECT_TRUE(entry.writeCache);
    EXPECT_FALSE(entry.readCache);
    EXPECT_EQ(device.OpenCount(), 0) << "the device is closed again";
}

TEST_F(DiskCacheStep, ReadFailures)
{
    // Disk 2 answers with only 20 bytes, disk 3 refuses the request, and disk 1 was never added
    // and so cannot be opened.
    device.Add(2, true, true).answerBytes = 20;
    device.Add(3, true, true).failGet = true;
    ScopedDebugCapture capture;
    DiskCacheEntry entry;
    EXPECT_FALSE(ReadDiskCache(1, L"none", entry));
    EXPECT_FALSE(ReadDiskCache(2, L"short", entry));
    EXPECT_FALSE(ReadDiskCache(3, L"refused", entry));
    // fail1 is the failed open. After fail2 come the result of the request and the bytes returned:
    // the short answer succeeded (1) with 20 bytes, the refused one gave 0 and 0.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"fail1\n", "fail2 1 20\n", "fail2 0 0\n"}));
    EXPECT_EQ(device.OpenCount(), 0);
}

TEST_F(DiskCacheStep, ApplyChangesOnlyTheTwoFlags)
{
    device.Add(0, true, true);
    const auto before = device.At(0).info;
    // The entry asks for write cache off and read cache on. The device has both on, so only the
    // write flag differs.
    EXPECT_EQ(ApplyDiskCache(DiskCacheEntry{0, L"d", false, true}), DiskCacheResult::kChanged);
    auto expected = before;
    expected.WriteCacheEnabled = 0;
    EXPECT_EQ(std::memcmp(&device.At(0).info, &expected, sizeof expected), 0) << "every other byte as read";
    EXPECT_EQ(device.OpenCount(), 0);
}

TEST_F(DiskCacheStep, ApplyWithNothingToChange)
{
    device.Add(0, false, true);
    // The wanted states equal those of the device, so it is read but never written to.
    EXPECT_EQ(ApplyDiskCache(DiskCacheEntry{0, L"d", false, true}), DiskCacheResult::kUnchanged);
    EXPECT_EQ(device.At(0).sets, 0);
    EXPECT_EQ(device.OpenCount(), 0);
}

TEST_F(DiskCacheStep, ApplyFailuresWriteNothingBack)
{
    device.Add(2, true, true).answerBytes = 20;
    device.Add(3, true, true).failGet = true;
    device.Add(4, true, true).refuseSet = true;
    const DiskCacheEntry off{0, L"d", false, false};
    for (const int number : {1, 2, 3}) {
        DiskCacheEntry entry = off;
        entry.driveNumber = number;
        EXPECT_EQ(ApplyDiskCache(entry), DiskCacheResult::kFailed) << number;
    }
    EXPECT_EQ(device.At(2).sets, 0) << "a short read is not sent back";
    EXPECT_EQ(device.At(3).sets, 0) << "a failed read is not sent back";
    DiskCacheEntry refused = off;
    refused.driveNumber = 4;
    EXPECT_EQ(ApplyDiskCache(refused), DiskCacheResult::kFailed);
    // The refused write is counted as one attempt, which sets it apart from disks 2 and 3, where
    // no write was tried.
    EXPECT_EQ(device.At(4).sets, 1);
    EXPECT_EQ(device.OpenCount(), 0);
}

TEST_F(DiskCacheStep, SetUpLogsEachDiskAndFillsTheComboBox)
{
    device.Add(0, true, false);
    device.Add(2, false, true).answerBytes = 20;
    device.Add(3, true, true);
    const std::vector<DiskInfo> disks = {{0, 0, L"Wine Disk Drive", 0, 0},
                                         {0, 2, L"Short", 0, 0},
                                         {0, 3, L"ABC SSD", 0, 0},
                                         {0, 7, L"Gone", 0, 0}};
    std::vector<DiskCacheEntry> entries;
    {
        // The log object lives in this inner block so that it is closed before Log() reads the
        // file.
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        SetUpDisks(dialog, entries, log, disks);
    }
    EXPECT_EQ(Log(), "Disk Setup DiskNum: 4  Wine Disk Drive (id=0) opened  Short (id=2) failed  ABC SSD (id=3) opened "
                     " Gone (id=7) failed  OK\r\n");
    // Disks 2 and 7 failed and have no entry. A position in the combo box is therefore an index
    // into entries and not a drive number: item 1 is drive 3.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(dialog.Items(1012), (std::vector<std::wstring>{L"Wine Disk Drive (Drive #0)", L"ABC SSD (Drive #3)"}));
    EXPECT_EQ(dialog.GetSelectedItem(1012), 0);
    EXPECT_TRUE(dialog.IsEnabled(1012));
    ShowDiskCacheBoxes(dialog, entries, 0);
    EXPECT_TRUE(dialog.IsChecked(1013));
    EXPECT_FALSE(dialog.IsChecked(1014));
}

TEST_F(DiskCacheStep, NoDiskDisablesTheControls)
{
    std::vector<DiskCacheEntry> entries;
    {
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        SetUpDisks(dialog, entries, log, {});
        std::wstring failures;
        // With no entries nothing is changed, so the result is false, and the step is still logged
        // as OK.
        EXPECT_FALSE(ApplyDisks(entries, log, failures));
    }
    EXPECT_EQ(Log(), "Disk Setup DiskNum: 0  OK\r\nDisk Setting  OK\r\n");
    for (const int control : {1012, 1013, 1014}) {
        EXPECT_FALSE(dialog.IsEnabled(control)) << control;
    }
    dialog.SetChecked(1013, true);
    StoreDiskCacheBoxes(dialog, entries, 0);  // nothing to store into: no crash
    ShowDiskCacheBoxes(dialog, entries, 0);
}

TEST_F(DiskCacheStep, ApplyListsRefusedDisksAndGoesOn)
{
    device.Add(0, true, true).refuseSet = true;
    device.Add(1, true, true);
    device.Add(2, true, true);
    // The three cases in turn: A wants its write cache off but the device refuses, B wants its
    // read cache off and gets it, and C already has what it wants.
    std::vector<DiskCacheEntry> entries = {{0, L"A (Drive #0)", false, true},
                                                 {1, L"B (Drive #1)", true, false},
                                                 {2, L"C (Drive #2)", true, true}};
    std::wstring failures;
    bool changed = false;
    {
        OptimizerLog log;
        ASSERT_TRUE(log.Open());
        changed = ApplyDisks(entries, log, failures);
    }
    // True because B was changed, even though A failed; the result and the failure text are
    // independent.
    EXPECT_TRUE(changed);
    EXPECT_EQ(failures, L"DiskSetting Faild: A (Drive #0)\n");
    // The change that was made is logged with what it was and how to set it back.
    EXPECT_EQ(Log(), "Disk Setting A (Drive #0) \r\nDiskSetting Faild: A (Drive #0)\r\nB (Drive #1) \r\n"
                     "Disk Cache Changed: B (Drive #1) write cache on -> on, read cache on -> off. To set it back: "
                     "write cache on, read cache on in this dialog, or the write cache in Device Manager, Disk "
                     "drives, the disk's Properties, Policies.\r\nC (Drive #2)  OK\r\n");
    EXPECT_EQ(device.At(1).info.ReadCacheEnabled, 0);
    EXPECT_EQ(device.At(2).sets, 0);
}

TEST_F(DiskCacheStep, BoxesGoToTheSelectedDisk)
{
    std::vector<DiskCacheEntry> entries = {{0, L"A", true, true}, {1, L"B", true, true}};
    dialog.SetChecked(1013, false);
    dialog.SetChecked(1014, true);
    // The boxes go into entry 0 alone. Showing entry 1 afterwards sets box 1013 again, which was
    // cleared above.
    StoreDiskCacheBoxes(dialog, entries, 0);
    EXPECT_FALSE(entries[0].writeCache);
    EXPECT_TRUE(entries[0].readCache);
    EXPECT_TRUE(entries[1].writeCache);
    ShowDiskCacheBoxes(dialog, entries, 1);
    EXPECT_TRUE(dialog.IsChecked(1013));
}

}  // namespace
