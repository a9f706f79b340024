/*
 * Reads attributes out of S.M.A.R.T. data: the raw count of one entry, and the entry that carries
 * a given id.
 */
#include "drive/standard_attributes.h"

std::uint64_t RawValue(const SmartAttributeEntry& entry)
{
    std::uint64_t value = 0;
    // Bytes 10 27 00 00 00 00 (hex) give 0x2710, or 10,000.
    for (std::size_t i = standard_attribute::kRawLength; i-- > 0;) {
        value = (value << 8) | entry.bytes[standard_attribute::kRawOffset + i];
    }
    return value;
}

const SmartAttributeEntry* FindAttribute(const SmartData& data, std::uint8_t id)
{
    const SmartAttributeEntry* found = nullptr;
    ForEachAttribute(data, [&](const SmartAttributeEntry& entry) {
        if (entry.Id() == id) {
            found = &entry;
        }
    });
    return found;
}
