#pragma once
// The write and read cache of each physical disk, through the device seam.
#include "drive/disk_info.h"
#include "optimizer/optimizer_dialog_controls.h"
#include "optimizer/optimizer_log.h"

#include <cstdint>
#include <string>
#include <vector>

struct DiskCacheEntry {
    std::int32_t driveNumber = 0;
    std::wstring displayName;  // model " (Drive #" number ")"
    bool writeCache = false;   // wanted states
    bool readCache = false;
    bool writeCacheOnDisk = true;  // the write cache as last read from or written to the disk
};

// The display name of a disk: "ABC SSD (Drive #1)".
std::wstring DiskDisplayName(const std::wstring& model, std::int32_t driveNumber);

// Fills the entry with the disk's current cache states; false (with a debug line) when the
// disk cannot be opened or does not answer with the whole 24-byte structure.
bool ReadDiskCache(std::int32_t driveNumber, const std::wstring& model, DiskCacheEntry& entry);

enum class DiskCacheResult { kFailed = 0, kUnchanged = 1, kChanged = 2 };

// Sets the disk's caches to the entry's wanted states, keeping every other cache parameter as
// the disk reported it. A disk whose information cannot be read whole fails without a write.
// before (when given) receives the states the disk had, once they were read.
DiskCacheResult ApplyDiskCache(const DiskCacheEntry& entry, DiskCacheEntry* before = nullptr);

// The disk step of Init: reads each disk's caches, logs, fills combo box 1012.
void SetUpDisks(IOptimizerDialog& dialog, std::vector<DiskCacheEntry>& entries, OptimizerLog& log,
                const std::vector<DiskInfo>& disks);

// The disk step of Apply; true when a disk was changed. Failures are logged and listed. Disk
// caches are no registry values, so no undo file takes them back: each change is logged with
// the states before it and how to set them back ("Disk Cache Changed: ").
bool ApplyDisks(std::vector<DiskCacheEntry>& entries, OptimizerLog& log, std::wstring& failures);

// Boxes 1013 (write) and 1014 (read) to and from the selected disk's entry; nothing without one.
void StoreDiskCacheBoxes(const IOptimizerDialog& dialog, std::vector<DiskCacheEntry>& entries, std::size_t selected);
void ShowDiskCacheBoxes(IOptimizerDialog& dialog, const std::vector<DiskCacheEntry>& entries, std::size_t selected);
