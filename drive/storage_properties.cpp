/*
 * Asks the storage driver one yes-or-no property of a physical drive. The two public functions
 * differ only in the property id they hand to QueryFlag, which opens the drive, sends MakeQuery's
 * block and lets ReadFlag judge the answer. An empty result means unknown and must not be taken
 * for false.
 */
#include "drive/storage_properties.h"

#include "drive/byte_order.h"
#include "drive/device_io.h"
#include "drive/scoped_device.h"
#include "drive/smart_commands.h"

namespace storage {

STORAGE_PROPERTY_QUERY MakeQuery(std::uint32_t propertyId)
{
    STORAGE_PROPERTY_QUERY query{};
    WriteLE32(query.PropertyId, propertyId);
    WriteLE32(query.QueryType, kStandardQuery);
    return query;
}

std::optional<bool> ReadFlag(const FLAG_DESCRIPTOR& answer, std::uint32_t bytesReturned)
{
    // The flag lies at offset 8, so both lengths must be at least 9. With 8, Flag would still hold
    // QueryFlag's initial zero and pass for a real no.
    if (bytesReturned < kFlagOffset + 1 || ReadLE32(answer.Size) < kFlagOffset + 1) {
        return std::nullopt;
    }
    return answer.Flag != 0;
}

}  // namespace storage

namespace {

std::optional<bool> QueryFlag(std::int32_t driveNumber, std::uint32_t propertyId)
{
    ScopedDevice device(OpenPhysicalDrive(driveNumber));
    if (!device.IsOpen()) {
        return std::nullopt;
    }
    const storage::STORAGE_PROPERTY_QUERY query = storage::MakeQuery(propertyId);
    storage::FLAG_DESCRIPTOR answer{};
    std::uint32_t bytesReturned = 0;
    if (!DeviceIo().Control(device.Get(), storage::kQueryProperty, &query, sizeof query, &answer, sizeof answer,
                            &bytesReturned)) {
        return std::nullopt;
    }
    return storage::ReadFlag(answer, bytesReturned);
}

}  // namespace

std::optional<bool> QueryIncursSeekPenalty(std::int32_t driveNumber)
{
    return QueryFlag(driveNumber, storage::kSeekPenaltyProperty);
}

std::optional<bool> QueryTrimEnabled(std::int32_t driveNumber)
{
    return QueryFlag(driveNumber, storage::kTrimProperty);
}
