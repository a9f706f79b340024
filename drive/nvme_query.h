#pragma once
// The storage driver's protocol-specific property query, by which Windows 10 and later pass an
// NVMe Identify or Get Log Page command to the drive (IOCTL_STORAGE_QUERY_PROPERTY). The layouts
// mirror the SDK's STORAGE_PROPERTY_QUERY, STORAGE_PROTOCOL_SPECIFIC_DATA and
// STORAGE_PROTOCOL_DATA_DESCRIPTOR byte for byte; they live in namespace nvme, and the constants
// have their own names, because winioctl.h defines the SDK's names.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nvme {

constexpr std::uint32_t kStorageQueryProperty = 0x002D1400;  // IOCTL_STORAGE_QUERY_PROPERTY

constexpr std::uint32_t kStorageDeviceProtocolSpecificProperty = 50;
constexpr std::uint32_t kPropertyStandardQuery = 0;
constexpr std::uint32_t kProtocolTypeNvme = 3;
constexpr std::uint32_t kDataTypeIdentify = 1;  // NVMeDataTypeIdentify
constexpr std::uint32_t kDataTypeLogPage = 2;   // NVMeDataTypeLogPage
constexpr std::uint32_t kIdentifyCnsController = 1;
constexpr std::uint32_t kLogPageHealthInformation = 0x02;

constexpr std::size_t kIdentifySize = 4096;   // the Identify Controller data structure
constexpr std::size_t kHealthLogSize = 512;   // the SMART / Health Information log page

// Every number below is little-endian, four bytes.
struct STORAGE_PROTOCOL_SPECIFIC_DATA {
    std::uint8_t ProtocolType[4];
    std::uint8_t DataType[4];
    std::uint8_t ProtocolDataRequestValue[4];     // Identify: the CNS value; log page: its id
    std::uint8_t ProtocolDataRequestSubValue[4];  // Identify: the namespace; log page: offset, low
    std::uint8_t ProtocolDataOffset[4];           // from the start of this structure to the data
    std::uint8_t ProtocolDataLength[4];
    std::uint8_t FixedProtocolReturnData[4];
    std::uint8_t ProtocolDataRequestSubValue2[4];
    std::uint8_t ProtocolDataRequestSubValue3[4];
    std::uint8_t ProtocolDataRequestSubValue4[4];
};
static_assert(sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA) == 40, "STORAGE_PROTOCOL_SPECIFIC_DATA is 40 bytes");

struct STORAGE_PROPERTY_QUERY_HEAD {  // STORAGE_PROPERTY_QUERY up to AdditionalParameters
    std::uint8_t PropertyId[4];
    std::uint8_t QueryType[4];
};
static_assert(sizeof(STORAGE_PROPERTY_QUERY_HEAD) == 8, "AdditionalParameters follow 8 bytes in");

struct STORAGE_PROTOCOL_DATA_DESCRIPTOR {
    std::uint8_t Version[4];  // the size of this structure
    std::uint8_t Size[4];
    STORAGE_PROTOCOL_SPECIFIC_DATA ProtocolSpecificData;
};
static_assert(sizeof(STORAGE_PROTOCOL_DATA_DESCRIPTOR) == 48, "STORAGE_PROTOCOL_DATA_DESCRIPTOR is 48 bytes");

// Where the command's data lies in the query's buffer, input and output alike.
constexpr std::size_t kDataOffset = sizeof(STORAGE_PROPERTY_QUERY_HEAD) + sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA);
static_assert(kDataOffset == offsetof(STORAGE_PROTOCOL_DATA_DESCRIPTOR, ProtocolSpecificData) +
                                 sizeof(STORAGE_PROTOCOL_SPECIFIC_DATA),
              "the answer's data lies where the query's did");

// One buffer serves as input and output of the call: the query, then room for the data.
std::vector<std::uint8_t> MakeIdentifyControllerQuery();
std::vector<std::uint8_t> MakeHealthLogQuery();

// What a well-formed query asks for; false when the bytes are not one of the two queries above
// (wrong property, query type, protocol, data type, request values, offset or length).
struct QueryRequest {
    std::uint32_t dataType = 0;
    std::uint32_t requestValue = 0;
    std::size_t dataLength = 0;
};
bool ReadQuery(const std::uint8_t* bytes, std::size_t length, QueryRequest& request);

// The command's data in an answer of `returned` bytes, checked against the descriptor: its
// version and size, the data's offset and a length of at least `expected` bytes. nullptr when
// the answer is not whole.
const std::uint8_t* AnswerData(const std::vector<std::uint8_t>& buffer, std::size_t returned, std::size_t expected);

// Fills the descriptor of an answer to a query, as a driver does, and copies the data in.
void WriteAnswer(std::vector<std::uint8_t>& buffer, const QueryRequest& request, const std::uint8_t* data);

}  // namespace nvme
