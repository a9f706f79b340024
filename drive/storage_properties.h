#pragma once
// What the storage driver tells of a disk through IOCTL_STORAGE_QUERY_PROPERTY's standard
// queries: whether it incurs a seek penalty (no: an SSD, as Windows itself decides) and
// whether TRIM reaches it. The layouts mirror the SDK's STORAGE_PROPERTY_QUERY,
// DEVICE_SEEK_PENALTY_DESCRIPTOR and DEVICE_TRIM_DESCRIPTOR byte for byte.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace storage {

constexpr std::uint32_t kQueryProperty = 0x002D1400;  // IOCTL_STORAGE_QUERY_PROPERTY
constexpr std::uint32_t kSeekPenaltyProperty = 7;     // StorageDeviceSeekPenaltyProperty
constexpr std::uint32_t kTrimProperty = 8;            // StorageDeviceTrimProperty
constexpr std::uint32_t kStandardQuery = 0;           // PropertyStandardQuery

struct STORAGE_PROPERTY_QUERY {
    std::uint8_t PropertyId[4];
    std::uint8_t QueryType[4];
    std::uint8_t AdditionalParameters[4];  // one byte, padded as the SDK's structure is
};
static_assert(sizeof(STORAGE_PROPERTY_QUERY) == 12, "STORAGE_PROPERTY_QUERY is 12 bytes");

// DEVICE_SEEK_PENALTY_DESCRIPTOR and DEVICE_TRIM_DESCRIPTOR share this shape.
struct FLAG_DESCRIPTOR {
    std::uint8_t Version[4];
    std::uint8_t Size[4];
    std::uint8_t Flag;  // IncursSeekPenalty / TrimEnabled (BOOLEAN)
    std::uint8_t Padding[3];
};
static_assert(sizeof(FLAG_DESCRIPTOR) == 12, "the seek penalty and TRIM descriptors are 12 bytes");
constexpr std::size_t kFlagOffset = offsetof(FLAG_DESCRIPTOR, Flag);
static_assert(kFlagOffset == 8, "the flag follows Version and Size");

// The query's input block for one property.
STORAGE_PROPERTY_QUERY MakeQuery(std::uint32_t propertyId);

// The flag of an answer: none unless the whole descriptor came back and says it is as long.
std::optional<bool> ReadFlag(const FLAG_DESCRIPTOR& answer, std::uint32_t bytesReturned);

}  // namespace storage

// Through the device seam; none when the disk cannot be opened or the driver does not answer.
std::optional<bool> QueryIncursSeekPenalty(std::int32_t driveNumber);
std::optional<bool> QueryTrimEnabled(std::int32_t driveNumber);
