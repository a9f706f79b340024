// The portable NVMe query layouts and codes must be the SDK's own, or the storage driver
// misreads the query.
#include "drive/nvme_query.h"

#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

// These checks run at compile time: a constant or layout that differs from the SDK's stops the
// build rather than sending the driver a malformed query.
static_assert(nvme::kStorageQueryProperty == IOCTL_STORAGE_QUERY_PROPERTY, "IOCTL_STORAGE_QUERY_PROPERTY");
static_assert(nvme::kStorageDeviceProtocolSpecificProperty == StorageDeviceProtocolSpecificProperty,
              "StorageDeviceProtocolSpecificProperty");
static_assert(nvme::kPropertyStandardQuery == PropertyStandardQuery, "PropertyStandardQuery");
static_assert(nvme::kProtocolTypeNvme == ProtocolTypeNvme, "ProtocolTypeNvme");
static_assert(nvme::kDataTypeIdentify == NVMeDataTypeIdentify, "NVMeDataTypeIdentify");
static_assert(nvme::kDataTypeLogPage == NVMeDataTypeLogPage, "NVMeDataTypeLogPage");
static_assert(sizeof(nvme::STORAGE_PROTOCOL_SPECIFIC_DATA) == sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA),
              "STORAGE_PROTOCOL_SPECIFIC_DATA");
static_assert(sizeof(nvme::STORAGE_PROTOCOL_DATA_DESCRIPTOR) == sizeof(STORAGE_PROTOCOL_DATA_DESCRIPTOR),
              "STORAGE_PROTOCOL_DATA_DESCRIPTOR");
// Compared with an offset, not with sizeof: the SDK's struct ends in a one-byte array plus
// padding, which would make its size larger than the two fields before the protocol data.
static_assert(sizeof(nvme::STORAGE_PROPERTY_QUERY_HEAD) == offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters),
              "the protocol data follows STORAGE_PROPERTY_QUERY's first two fields");
// Equal sizes alone would not catch two fields that had changed places, so the field that locates
// the data is checked by itself.
static_assert(offsetof(nvme::STORAGE_PROTOCOL_SPECIFIC_DATA, ProtocolDataOffset) ==
                  offsetof(STORAGE_PROTOCOL_SPECIFIC_DATA, ProtocolDataOffset),
              "ProtocolDataOffset");

// The sum is 8 + 40 = 48 bytes.
TEST(NVMeSdk, TheQueryLaysItsDataWhereTheSdkSampleDoes)
{
    // The SDK's own sizes: the query's head, the protocol data, then the data itself.
    EXPECT_EQ(nvme::kDataOffset,
              offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters) + sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA));
}

// The standard storage queries the optimiser asks of each disk: the SDK's numbers and layouts.
#include "drive/storage_properties.h"

static_assert(storage::kSeekPenaltyProperty == StorageDeviceSeekPenaltyProperty, "StorageDeviceSeekPenaltyProperty");
static_assert(storage::kTrimProperty == StorageDeviceTrimProperty, "StorageDeviceTrimProperty");
// Here the whole struct is compared, trailing array and padding included, unlike the head used for
// the protocol query.
static_assert(sizeof(storage::STORAGE_PROPERTY_QUERY) == sizeof(STORAGE_PROPERTY_QUERY), "STORAGE_PROPERTY_QUERY");
// One portable struct stands for both answers, so it has to match each of the two SDK descriptors.
static_assert(sizeof(storage::FLAG_DESCRIPTOR) == sizeof(DEVICE_SEEK_PENALTY_DESCRIPTOR),
              "DEVICE_SEEK_PENALTY_DESCRIPTOR");
static_assert(sizeof(storage::FLAG_DESCRIPTOR) == sizeof(DEVICE_TRIM_DESCRIPTOR), "DEVICE_TRIM_DESCRIPTOR");
// The flag is read by offset, so one constant can serve both queries only while both descriptors
// keep their flag at the same place.
static_assert(storage::kFlagOffset == offsetof(DEVICE_SEEK_PENALTY_DESCRIPTOR, IncursSeekPenalty) &&
                  storage::kFlagOffset == offsetof(DEVICE_TRIM_DESCRIPTOR, TrimEnabled),
              "the flag's place");
