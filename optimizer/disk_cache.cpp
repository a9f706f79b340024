#include "optimizer/disk_cache.h"

#include "drive/device_io.h"
#include "drive/disk_cache_information.h"
#include "drive/scoped_device.h"
#include "drive/smart_commands.h"
#include "resources/resource.h"
#include "util/debug_log.h"

#include <cstring>

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// What was changed and how to go back; the dialog sets it back as it set it, and so does the
// disk's "Policies" page in Device Manager.
void LogCacheChange(const DiskCacheEntry& before, const DiskCacheEntry& after, OptimizerLog& log)
{
    log << kLogLineBreak << "Disk Cache Changed: " << after.displayName << " write cache " << OnOff(before.writeCache)
        << " -> " << OnOff(after.writeCache) << ", read cache " << OnOff(before.readCache) << " -> "
        << OnOff(after.readCache) << ". To set it back: write cache " << OnOff(before.writeCache) << ", read cache "
        << OnOff(before.readCache)
        << " in this dialog, or the write cache in Device Manager, Disk drives, the disk's Properties, Policies."
        << kLogLineBreak;
}

// As constructed it describes a failed query, which IsWhole refuses.
struct CacheQuery {
    bool ok = false;
    std::uint32_t bytesReturned = 0;
    disk_cache::DISK_CACHE_INFORMATION info{};
};

CacheQuery QueryCacheInformation(const ScopedDevice& device)
{
    CacheQuery query;
    query.ok = DeviceIo().Control(device.Get(), disk_cache::kGetCacheInformation, nullptr, 0, &query.info,
                                  sizeof query.info, &query.bytesReturned);
    return query;
}

// Success alone is not enough: a driver may return fewer bytes than the structure has, and the
// fields beyond them would still be the zeros they started as.
bool IsWhole(const CacheQuery& query)
{
    return query.ok && query.bytesReturned == disk_cache::kSize;
}

}  // namespace

std::wstring DiskDisplayName(const std::wstring& model, std::int32_t driveNumber)
{
    // Model "ABC" on drive 1 becomes "ABC (Drive #1)"; the number tells two disks of the same
    // model apart.
    return model + L" (Drive #" + std::to_wstring(driveNumber) + L")";
}

bool ReadDiskCache(std::int32_t driveNumber, const std::wstring& model, DiskCacheEntry& entry)
{
    entry.driveNumber = driveNumber;
    entry.displayName = DiskDisplayName(model, driveNumber);
    CacheQuery query;
    {
        // Open for the life of one read or apply; no handle is kept between them.
        ScopedDevice device(OpenPhysicalDrive(driveNumber));
        if (!device.IsOpen()) {
            DebugLog() << "fail1" << std::endl;
            return false;
        }
        query = QueryCacheInformation(device);
    }
    if (!IsWhole(query)) {
        DebugLog() << "fail2 " << query.ok << " " << query.bytesReturned << std::endl;
        return false;
    }
    entry.writeCache = query.info.WriteCacheEnabled != 0;
    entry.readCache = query.info.ReadCacheEnabled != 0;
    entry.writeCacheOnDisk = entry.writeCache;
    return true;
}

// The structure read is the one written back: a read that failed or came short would send
// zeros for the disk's other cache parameters, so it fails the disk instead.
DiskCacheResult ApplyDiskCache(const DiskCacheEntry& entry, DiskCacheEntry* before)
{
    ScopedDevice device(OpenPhysicalDrive(entry.driveNumber));
    if (!device.IsOpen()) {
        return DiskCacheResult::kFailed;
    }
    CacheQuery query = QueryCacheInformation(device);
    if (!IsWhole(query)) {
        DebugLog() << "fail2 " << query.ok << " " << query.bytesReturned << std::endl;
        return DiskCacheResult::kFailed;
    }
    if (before != nullptr) {
        *before = entry;
        before->writeCache = query.info.WriteCacheEnabled != 0;
        before->readCache = query.info.ReadCacheEnabled != 0;
    }
    if ((query.info.WriteCacheEnabled != 0) == entry.writeCache &&
        (query.info.ReadCacheEnabled != 0) == entry.readCache) {
        return DiskCacheResult::kUnchanged;
    }
    query.info.WriteCacheEnabled = entry.writeCache ? 1 : 0;
    query.info.ReadCacheEnabled = entry.readCache ? 1 : 0;
    disk_cache::DISK_CACHE_INFORMATION answer{};
    std::uint32_t bytesReturned = 0;
    const bool ok = DeviceIo().Control(device.Get(), disk_cache::kSetCacheInformation, &query.info,
                                       sizeof query.info, &answer, sizeof answer, &bytesReturned);
    return ok ? DiskCacheResult::kChanged : DiskCacheResult::kFailed;
}

namespace {

void FillDiskComboBox(IOptimizerDialog& dialog, const std::vector<DiskCacheEntry>& entries)
{
    dialog.ClearItems(IDC_OPTIMIZER_DISKS);
    // Items go in at their entry's index, which is what lets a selection be used as an index
    // later.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        dialog.InsertItem(IDC_OPTIMIZER_DISKS, static_cast<int>(i), entries[i].displayName);
    }
    dialog.SelectItem(IDC_OPTIMIZER_DISKS, 0);
    // Without a disk there is nothing to choose or switch, so the list and both boxes are greyed.
    if (entries.empty()) {
        dialog.Enable(IDC_OPTIMIZER_DISKS, false);
        dialog.Enable(IDC_OPTIMIZER_WRITE_CACHE, false);
        dialog.Enable(IDC_OPTIMIZER_READ_CACHE, false);
    }
}

}  // namespace

void SetUpDisks(IOptimizerDialog& dialog, std::vector<DiskCacheEntry>& entries, OptimizerLog& log,
                const std::vector<DiskInfo>& disks)
{
    log << "Disk Setup ";
    entries.clear();
    dialog.ClearItems(IDC_OPTIMIZER_DISKS);
    log << "DiskNum: " << disks.size() << " ";
    for (const DiskInfo& disk : disks) {
        log << " " << disk.model << " (id=" << disk.driveNumber << ")";
        DiskCacheEntry entry;
        // A disk that cannot be read gets no entry, so an index is not a drive number: if drive 1
        // of 0, 1 and 2 fails, index 1 stands for drive 2.
        if (ReadDiskCache(disk.driveNumber, disk.model, entry)) {
            entries.push_back(entry);
            log << " opened ";
        } else {
            log << " failed ";
        }
    }
    log << " OK" << kLogLineBreak;
    FillDiskComboBox(dialog, entries);
}

bool ApplyDisks(std::vector<DiskCacheEntry>& entries, OptimizerLog& log, std::wstring& failures)
{
    bool changed = false;
    log << "Disk Setting ";
    for (DiskCacheEntry& entry : entries) {
        log << entry.displayName << " ";
        DiskCacheEntry before;
        switch (ApplyDiskCache(entry, &before)) {
        case DiskCacheResult::kFailed:
            log << kLogLineBreak << "DiskSetting Faild: " << entry.displayName << kLogLineBreak;
            failures += L"DiskSetting Faild: " + entry.displayName + L"\n";
            break;
        case DiskCacheResult::kChanged:
            changed = true;
            LogCacheChange(before, entry, log);
            entry.writeCacheOnDisk = entry.writeCache;
            break;
        case DiskCacheResult::kUnchanged:
            entry.writeCacheOnDisk = entry.writeCache;
            break;
        }
    }
    log << " OK" << kLogLineBreak;
    return changed;
}

void StoreDiskCacheBoxes(const IOptimizerDialog& dialog, std::vector<DiskCacheEntry>& entries, std::size_t selected)
{
    // This also covers an empty list, and a "no selection" of -1, which as an unsigned index
    // becomes the largest value.
    if (selected >= entries.size()) {
        return;
    }
    // Must run before another disk's state is shown in the boxes, or the edits made for this one
    // are lost.
    entries[selected].readCache = dialog.IsChecked(IDC_OPTIMIZER_READ_CACHE);
    entries[selected].writeCache = dialog.IsChecked(IDC_OPTIMIZER_WRITE_CACHE);
}

void ShowDiskCacheBoxes(IOptimizerDialog& dialog, const std::vector<DiskCacheEntry>& entries, std::size_t selected)
{
    if (selected >= entries.size()) {
        return;
    }
    // The entry is shown, not the disk's present state, so choices not yet applied reappear when
    // their disk is selected again.
    dialog.SetChecked(IDC_OPTIMIZER_WRITE_CACHE, entries[selected].writeCache);
    dialog.SetChecked(IDC_OPTIMIZER_READ_CACHE, entries[selected].readCache);
}
