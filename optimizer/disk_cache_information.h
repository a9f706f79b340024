#pragma once
// DISK_CACHE_INFORMATION as the two disk cache control codes carry it, byte for byte. Only the
// two enable flags are interpreted; every other byte goes back to the disk as it came.
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kIoctlDiskGetCacheInformation = 0x000740D4;
constexpr std::uint32_t kIoctlDiskSetCacheInformation = 0x0007C0D8;

struct DiskCacheInformation {
    std::uint8_t parametersSavable;
    std::uint8_t readCacheEnabled;
    std::uint8_t writeCacheEnabled;
    std::uint8_t padding1;
    std::uint8_t readRetentionPriority[4];   // enum, 32 bits
    std::uint8_t writeRetentionPriority[4];  // enum, 32 bits
    std::uint8_t disablePrefetchTransferLength[2];
    std::uint8_t prefetchScalar;
    std::uint8_t padding2;
    std::uint8_t prefetch[6];  // ScalarPrefetch (3 words) or BlockPrefetch (2 words)
    std::uint8_t padding3[2];
};
static_assert(sizeof(DiskCacheInformation) == 24, "DISK_CACHE_INFORMATION is 24 bytes");
static_assert(offsetof(DiskCacheInformation, readCacheEnabled) == 1, "ReadCacheEnabled at 1");
static_assert(offsetof(DiskCacheInformation, writeCacheEnabled) == 2, "WriteCacheEnabled at 2");
static_assert(offsetof(DiskCacheInformation, readRetentionPriority) == 4, "ReadRetentionPriority at 4");
static_assert(offsetof(DiskCacheInformation, prefetch) == 16, "the prefetch union at 16");
