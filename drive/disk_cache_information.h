#pragma once
// The disk driver's cache information: its two control codes and the 24-byte
// DISK_CACHE_INFORMATION, laid out as the Windows SDK has it (BOOLEANs are bytes, the two
// retention priorities 32-bit enumerations, the prefetch union three 16-bit words). The
// constants have their own names: winioctl.h defines the SDK's names as macros.
#include <cstddef>
#include <cstdint>

namespace disk_cache {

constexpr std::uint32_t kGetCacheInformation = 0x000740D4;  // IOCTL_DISK_GET_CACHE_INFORMATION
constexpr std::uint32_t kSetCacheInformation = 0x0007C0D8;  // IOCTL_DISK_SET_CACHE_INFORMATION

struct DISK_CACHE_INFORMATION {
    std::uint8_t ParametersSavable;
    std::uint8_t ReadCacheEnabled;
    std::uint8_t WriteCacheEnabled;
    std::uint8_t padding0;
    std::uint8_t ReadRetentionPriority[4];   // little-endian
    std::uint8_t WriteRetentionPriority[4];  // little-endian
    std::uint8_t DisablePrefetchTransferLength[2];
    std::uint8_t PrefetchScalar;
    std::uint8_t padding1;
    std::uint8_t PrefetchMinimum[2];        // ScalarPrefetch.Minimum or BlockPrefetch.Minimum
    std::uint8_t PrefetchMaximum[2];        // ScalarPrefetch.Maximum or BlockPrefetch.Maximum
    std::uint8_t PrefetchMaximumBlocks[2];  // ScalarPrefetch.MaximumBlocks
    std::uint8_t padding2[2];
};
static_assert(sizeof(DISK_CACHE_INFORMATION) == 24, "DISK_CACHE_INFORMATION is 24 bytes");
static_assert(offsetof(DISK_CACHE_INFORMATION, ReadRetentionPriority) == 4, "enumerations are aligned");
static_assert(offsetof(DISK_CACHE_INFORMATION, PrefetchMinimum) == 16, "the prefetch union is aligned");

constexpr std::size_t kSize = sizeof(DISK_CACHE_INFORMATION);

}  // namespace disk_cache
