#pragma once
// The named fields of one 12-byte S.M.A.R.T. attribute entry, as the drive description files
// write them: the standard split (flags, current, worst, raw, reserved), the Barefoot 8-byte
// counter, and the packed fields of the JMicron vendor attributes.
#include <array>
#include <cstdint>
#include <string>

constexpr std::size_t kAttributeEntrySize = 12;
using AttributeEntry = std::array<std::uint8_t, kAttributeEntrySize>;

enum class FieldEncoding {
    LittleEndian,  // a number, least significant byte first
    BigEndian,     // a number, most significant byte first
    Bytes,         // bytes as they stand (hexadecimal in the files)
    Digits,        // ASCII decimal digits (a date such as 080825)
};

struct AttributeField {
    const char* name;
    std::uint8_t id;  // the attribute the field belongs to; 0: any attribute
    std::uint8_t offset;
    std::uint8_t width;
    FieldEncoding encoding;
};

// nullptr for an unknown name.
const AttributeField* FindAttributeField(const std::string& name);

bool FieldAppliesTo(const AttributeField& field, std::uint8_t id);
bool IsNumberField(const AttributeField& field);

// The largest value a number field holds.
std::uint64_t FieldMaximum(const AttributeField& field);

std::uint64_t ReadFieldNumber(const AttributeEntry& entry, const AttributeField& field);

// The value is cut to the field's width.
void WriteFieldNumber(AttributeEntry& entry, const AttributeField& field, std::uint64_t value);

// bytes holds field.width bytes.
void WriteFieldBytes(AttributeEntry& entry, const AttributeField& field, const std::uint8_t* bytes);
