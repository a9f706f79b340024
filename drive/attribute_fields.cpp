/*
 * Finds a named field in a fixed table and converts between its bytes in an attribute entry and a
 * number. The lookup comes first; the row it returns then tells the other functions where the
 * bytes lie and in which order. The number functions check neither id nor encoding, so
 * FieldAppliesTo and IsNumberField have to be asked beforehand.
 */
#include "drive/attribute_fields.h"

namespace {

// Offsets within the entry; offset 0 is the id. The JMicron fields pack several small values
// into the entry, most of them big-endian; attribute 12 is little-endian from byte 5.
const AttributeField kFields[] = {
    {"flags", 0, 1, 2, FieldEncoding::LittleEndian},
    {"current", 0, 3, 1, FieldEncoding::LittleEndian},
    {"worst", 0, 4, 1, FieldEncoding::LittleEndian},
    {"raw", 0, 5, 6, FieldEncoding::LittleEndian},
    {"reserved", 0, 11, 1, FieldEncoding::LittleEndian},
    {"counter", 0, 3, 8, FieldEncoding::LittleEndian},
    {"power-cycles", 12, 5, 4, FieldEncoding::LittleEndian},
    {"flash-id", 229, 5, 7, FieldEncoding::Bytes},
    {"date", 232, 4, 6, FieldEncoding::Digits},
    {"channels", 232, 10, 1, FieldEncoding::LittleEndian},
    {"banks", 232, 11, 1, FieldEncoding::LittleEndian},
    {"ecc-fails", 233, 4, 2, FieldEncoding::BigEndian},
    {"ecc-address", 233, 6, 3, FieldEncoding::Bytes},
    {"ecc-channel", 233, 9, 1, FieldEncoding::LittleEndian},
    {"ecc-bank", 233, 10, 1, FieldEncoding::LittleEndian},
    {"average", 234, 4, 3, FieldEncoding::BigEndian},
    {"maximum", 234, 7, 3, FieldEncoding::BigEndian},
    {"good", 235, 4, 3, FieldEncoding::BigEndian},
    {"system", 235, 7, 2, FieldEncoding::BigEndian},
};

}  // namespace

const AttributeField* FindAttributeField(const std::string& name)
{
    for (const AttributeField& field : kFields) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

bool FieldAppliesTo(const AttributeField& field, std::uint8_t id)
{
    // Id 0 in the table marks a field found in every attribute's entry.
    return field.id == 0 || field.id == id;
}

bool IsNumberField(const AttributeField& field)
{
    return field.encoding == FieldEncoding::LittleEndian || field.encoding == FieldEncoding::BigEndian;
}

std::uint64_t FieldMaximum(const AttributeField& field)
{
    // Width 8 is handled apart because shifting a 64-bit value by 64 is undefined. Width 3 gives
    // 2^24 - 1 = 16777215.
    return field.width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * field.width)) - 1;
}

std::uint64_t ReadFieldNumber(const AttributeEntry& entry, const AttributeField& field)
{
    std::uint64_t value = 0;
    for (std::uint8_t i = 0; i < field.width; ++i) {
        // Visits the most significant byte first: "average" (offset 4, width 3) reads bytes 4, 5,
        // 6, and "power-cycles" (offset 5, width 4) reads 8, 7, 6, 5.
        const std::uint8_t index = field.encoding == FieldEncoding::BigEndian
                                       ? static_cast<std::uint8_t>(field.offset + i)
                                       : static_cast<std::uint8_t>(field.offset + field.width - 1 - i);
        value = (value << 8) | entry[index];
    }
    return value;
}

void WriteFieldNumber(AttributeEntry& entry, const AttributeField& field, std::uint64_t value)
{
    for (std::uint8_t i = 0; i < field.width; ++i) {
        const std::uint8_t index = field.encoding == FieldEncoding::BigEndian
                                       ? static_cast<std::uint8_t>(field.offset + field.width - 1 - i)
                                       : static_cast<std::uint8_t>(field.offset + i);
        // Stores the least significant byte first, and bits beyond the width are dropped:
        // 0x1234567 in a three-byte field becomes 0x234567.
        entry[index] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

// Copies in entry order whatever the encoding; bytes must hold at least field.width values.
void WriteFieldBytes(AttributeEntry& entry, const AttributeField& field, const std::uint8_t* bytes)
{
    for (std::uint8_t i = 0; i < field.width; ++i) {
        entry[field.offset + i] = bytes[i];
    }
}
