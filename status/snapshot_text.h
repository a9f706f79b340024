#pragma once
// Text pieces that every family's change texts write the same way.
#include "status/qx_status.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// A value of either width as the unsigned 64-bit number reports, logs and pages show; a signed
// field counts as the unsigned number of its own width.
template <class T>
std::uint64_t AsUnsigned64(T value)
{
    static_assert(std::is_integral<T>::value, "integral fields only");
    return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
}

// Bytes as "0x" and two uppercase hexadecimal digits, separated by one blank; with
// trailingBlank every byte is followed by one (the report's form), else none follows the last.
std::string HexByteText(const std::uint8_t* bytes, std::size_t count, bool trailingBlank);

// "Drive #", the number, " (", the model, ")\n": the first line of every change text.
std::string ChangeHeading(const CSSDStatus& status);

// Whether names holds exactly name (case-sensitive).
bool HasAttributeName(const AttributeNames& names, const char* name);

// " Changed. Old:" old " Current:" current "\n" after name.
std::string ChangeLine(const char* name, std::uint64_t oldValue, std::uint64_t currentValue);
