// Reading what Windows already does for an SSD: registry values opened without creating
// anything, the storage driver's answers per disk, and the system's files and task.
#include "optimizer/windows_care_reading.h"

#include "drive/storage_properties.h"
#include "optimizer/system_state.h"
#include "optimizer/tweak_table.h"
#include "util/registry_access.h"

namespace {

constexpr wchar_t kPowerKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Power";

// Empty when the key or value can't be read, or when it isn't a four-byte DWORD; callers can't
// tell these cases apart.
std::optional<std::uint32_t> ReadDword(RegistryRoot root, const std::wstring& key, const std::wstring& name)
{
    ScopedRegistryKey opened;
    if (opened.OpenExisting(Registry(), root, key) != kErrorSuccess) {
        return std::nullopt;
    }
    RegistryRawValue raw;
    // The registry doesn't tie a value's type to its length, so the size is checked before four
    // bytes are indexed.
    if (QueryWholeValue(Registry(), opened.Get(), name, &raw) != kErrorSuccess || raw.type != kRegDword ||
        raw.data.size() != 4) {
        return std::nullopt;
    }
    // Lowest byte first: 01 02 00 00 gives 513. The cast keeps the top byte's shift out of a
    // signed int's sign bit.
    return raw.data[0] | (raw.data[1] << 8) | (raw.data[2] << 16) | (static_cast<std::uint32_t>(raw.data[3]) << 24);
}

// The first entry with this drive number wins; without one the write cache is shown as unknown.
std::optional<bool> WriteCacheOf(std::int32_t driveNumber, const std::vector<DiskCacheEntry>& entries)
{
    for (const DiskCacheEntry& entry : entries) {
        if (entry.driveNumber == driveNumber) {
            return entry.writeCacheOnDisk;
        }
    }
    return std::nullopt;
}

}  // namespace

WindowsCare ReadWindowsCare(const WindowsVersion& version, const std::vector<DiskInfo>& disks,
                            const std::vector<DiskCacheEntry>& cacheEntries, const std::vector<std::wstring>& pagingFiles)
{
    WindowsCare care;
    // Windows 7 is version 6.1, so 6.0 gives false while 6.1 and 10.0 give true.
    care.trimKnown = version.major > 6 || (version.major == 6 && version.minor >= 1);
    if (care.trimKnown) {
        // An empty result from ReadDword turns into "on" here, unlike HibernateEnabled below,
        // which stays unknown.
        care.trimNtfs = TrimFromDisableDeleteNotify(
            ReadDword(RegistryRoot::kLocalMachine, kFileSystemKey, L"DisableDeleteNotification"));
        care.trimRefs = TrimFromDisableDeleteNotify(
            ReadDword(RegistryRoot::kLocalMachine, kFileSystemKey, L"RefsDisableDeleteNotification"));
    }
    care.scheduledOptimisation = SystemState().ScheduledOptimisation();
    for (const DiskInfo& disk : disks) {
        // Filled by position: the three optional flags share a type, so swapping them would still
        // compile.
        care.disks.push_back(DiskCare{DiskDisplayName(disk.model, disk.driveNumber),
                                      QueryIncursSeekPenalty(disk.driveNumber), QueryTrimEnabled(disk.driveNumber),
                                      WriteCacheOf(disk.driveNumber, cacheEntries)});
    }
    for (const std::wstring& entry : pagingFiles) {
        // Dropping empty strings lets a list of nothing else read as "none", and makes entry[0]
        // below a real character.
        if (entry.empty()) {
            continue;
        }
        PageFileCare page{entry, std::nullopt};
        if (entry[0] != L'?') {
            // Cuts "C:\pagefile.sys 0 0" to its path; without a space, find returns npos and
            // substr keeps the whole entry.
            page.bytes = SystemState().FileSize(entry.substr(0, entry.find(L' ')));
        }
        care.pageFiles.push_back(page);
    }
    const std::optional<std::uint32_t> hibernate = ReadDword(RegistryRoot::kLocalMachine, kPowerKey, L"HibernateEnabled");
    if (hibernate) {
        care.hibernation = *hibernate != 0;
    }
    // Looked up whatever HibernateEnabled says, so a size can appear beside "off" or "unknown".
    care.hibernationFileBytes = SystemState().FileSize(SystemState().SystemDrive() + L"\\hiberfil.sys");
    return care;
}
