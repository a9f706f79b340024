/*
 * Builds, checks and answers the protocol-specific storage query in one flat byte buffer.
 * MakeQuery lays a head and a protocol structure in front of zeroed room for the data; WriteAnswer
 * puts a descriptor over those same 48 bytes with the data behind it, and AnswerData finds the
 * data again through the descriptor. ReadQuery is the counterpart of MakeQuery for the side that
 * answers. Structures are copied to and from locals, so the buffer needs no particular alignment.
 */
#include "drive/nvme_query.h"

#include "drive/byte_order.h"

#include <algorithm>
#include <cstring>

namespace nvme {

namespace {

std::vector<std::uint8_t> MakeQuery(std::uint32_t dataType, std::uint32_t requestValue, std::size_t dataLength)
{
    // Sized for the answer as well: 48 + 4096 = 4144 bytes for Identify, 48 + 512 = 560 for the
    // health log.
    std::vector<std::uint8_t> buffer(kDataOffset + dataLength, 0);
    STORAGE_PROPERTY_QUERY_HEAD head{};
    WriteLE32(head.PropertyId, kStorageDeviceProtocolSpecificProperty);
    WriteLE32(head.QueryType, kPropertyStandardQuery);
    STORAGE_PROTOCOL_SPECIFIC_DATA data{};
    WriteLE32(data.ProtocolType, kProtocolTypeNvme);
    WriteLE32(data.DataType, dataType);
    WriteLE32(data.ProtocolDataRequestValue, requestValue);
    // The sub-values stay 0: the controller's Identify (no namespace), the log page from its start.
    WriteLE32(data.ProtocolDataOffset, sizeof data);
    WriteLE32(data.ProtocolDataLength, static_cast<std::uint32_t>(dataLength));
    std::memcpy(buffer.data(), &head, sizeof head);
    std::memcpy(buffer.data() + sizeof head, &data, sizeof data);
    return buffer;
}

bool AllZero(const std::uint8_t (&field)[4])
{
    return ReadLE32(field) == 0;
}

// The one request each data type may carry, with its data length.
bool KnownRequest(std::uint32_t dataType, std::uint32_t requestValue, std::size_t& dataLength)
{
    if (dataType == kDataTypeIdentify && requestValue == kIdentifyCnsController) {
        dataLength = kIdentifySize;
        return true;
    }
    if (dataType == kDataTypeLogPage && requestValue == kLogPageHealthInformation) {
        dataLength = kHealthLogSize;
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> MakeIdentifyControllerQuery()
{
    return MakeQuery(kDataTypeIdentify, kIdentifyCnsController, kIdentifySize);
}

std::vector<std::uint8_t> MakeHealthLogQuery()
{
    return MakeQuery(kDataTypeLogPage, kLogPageHealthInformation, kHealthLogSize);
}

bool ReadQuery(const std::uint8_t* bytes, std::size_t length, QueryRequest& request)
{
    // The two structures take up the first 48 bytes, so anything shorter is refused before the
    // copies.
    if (bytes == nullptr || length < kDataOffset) {
        return false;
    }
    STORAGE_PROPERTY_QUERY_HEAD head;
    STORAGE_PROTOCOL_SPECIFIC_DATA data;
    std::memcpy(&head, bytes, sizeof head);
    std::memcpy(&data, bytes + sizeof head, sizeof data);
    std::size_t dataLength = 0;
    // The order in this chain matters: KnownRequest sets dataLength, and the length tests at the
    // end compare against it.
    const bool wellFormed =
        ReadLE32(head.PropertyId) == kStorageDeviceProtocolSpecificProperty &&
        ReadLE32(head.QueryType) == kPropertyStandardQuery && ReadLE32(data.ProtocolType) == kProtocolTypeNvme &&
        KnownRequest(ReadLE32(data.DataType), ReadLE32(data.ProtocolDataRequestValue), dataLength) &&
        AllZero(data.ProtocolDataRequestSubValue) && AllZero(data.FixedProtocolReturnData) &&
        AllZero(data.ProtocolDataRequestSubValue2) && AllZero(data.ProtocolDataRequestSubValue3) &&
        AllZero(data.ProtocolDataRequestSubValue4) && ReadLE32(data.ProtocolDataOffset) == sizeof data &&
        ReadLE32(data.ProtocolDataLength) == dataLength && length >= kDataOffset + dataLength;
    if (!wellFormed) {
        return false;
    }
    request.dataType = ReadLE32(data.DataType);
    request.requestValue = ReadLE32(data.ProtocolDataRequestValue);
    request.dataLength = dataLength;
    return true;
}

const std::uint8_t* AnswerData(const std::vector<std::uint8_t>& buffer, std::size_t returned, std::size_t expected)
{
    // Bytes past returned are not part of the answer, so the descriptor is read only when all its
    // 48 bytes have come back.
    if (returned > buffer.size() || returned < sizeof(STORAGE_PROTOCOL_DATA_DESCRIPTOR)) {
        return nullptr;
    }
    STORAGE_PROTOCOL_DATA_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, buffer.data(), sizeof descriptor);
    const STORAGE_PROTOCOL_SPECIFIC_DATA& data = descriptor.ProtocolSpecificData;
    const std::uint64_t offset = ReadLE32(data.ProtocolDataOffset);
    const std::uint64_t length = ReadLE32(data.ProtocolDataLength);
    // The offset counts from the nested structure, which begins 8 bytes in: offset 40 gives start
    // 48. The sum is made in 64 bits, so a huge 32-bit offset cannot wrap round to a small start.
    const std::uint64_t start = offsetof(STORAGE_PROTOCOL_DATA_DESCRIPTOR, ProtocolSpecificData) + offset;
    // An offset below 40 would put the data inside the structure that describes it. A longer
    // length than expected is accepted, but the expected bytes must have arrived: start 48 and 512
    // bytes need returned to be at least 560.
    if (ReadLE32(descriptor.Version) != sizeof descriptor || ReadLE32(descriptor.Size) != sizeof descriptor ||
        offset < sizeof data || length < expected || start + expected > returned) {
        return nullptr;
    }
    return buffer.data() + start;
}

void WriteAnswer(std::vector<std::uint8_t>& buffer, const QueryRequest& request, const std::uint8_t* data)
{
    STORAGE_PROTOCOL_DATA_DESCRIPTOR descriptor{};
    WriteLE32(descriptor.Version, sizeof descriptor);
    WriteLE32(descriptor.Size, sizeof descriptor);
    STORAGE_PROTOCOL_SPECIFIC_DATA& specific = descriptor.ProtocolSpecificData;
    WriteLE32(specific.ProtocolType, kProtocolTypeNvme);
    WriteLE32(specific.DataType, request.dataType);
    WriteLE32(specific.ProtocolDataRequestValue, request.requestValue);
    WriteLE32(specific.ProtocolDataOffset, sizeof specific);
    WriteLE32(specific.ProtocolDataLength, static_cast<std::uint32_t>(request.dataLength));
    // The buffer only grows; a larger one keeps its size. data must not point into it, because the
    // resize may move the storage and the descriptor overwrites the first 48 bytes.
    buffer.resize(std::max(buffer.size(), kDataOffset + request.dataLength));
    std::memcpy(buffer.data(), &descriptor, sizeof descriptor);
    std::memcpy(buffer.data() + kDataOffset, data, request.dataLength);
}

}  // namespace nvme
