#pragma once
// The value of one registry setting and its byte encodings.
#include <boost/variant.hpp>

#include <cstdint>
#include <string>
#include <vector>

// 0: number (REG_DWORD), 1: text (REG_SZ, REG_EXPAND_SZ), 2: list of texts (REG_MULTI_SZ).
// Default-constructed it is the number 0; equality is boost::variant's (same alternative, equal
// contents). A failed boost::get throws boost::bad_get, whose what() is
// "boost::bad_get: failed value get using boost::get".
using RegistryValue = boost::variant<std::uint32_t, std::wstring, std::vector<std::wstring>>;

enum RegistryValueKind { kNumberValue = 0, kTextValue = 1, kListValue = 2 };

// UTF-16LE code units of a text; natively (32-bit wchar_t) characters above U+FFFF become
// surrogate pairs, so counts and bytes are those Windows sees.
std::vector<std::uint8_t> EncodeUtf16Le(const std::wstring& text);
// The reverse for an even number of bytes (an odd last byte is dropped); natively surrogate
// pairs are joined again.
std::wstring DecodeUtf16Le(const std::uint8_t* data, std::size_t size);

// The registry type and bytes SetValue writes for a value: REG_DWORD and its 4 bytes; a text
// with its NUL as REG_EXPAND_SZ when it holds two or more '%', else REG_SZ; a list as
// REG_MULTI_SZ, each text and its NUL, then one more NUL (an empty list is two NULs).
struct EncodedRegistryValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};
EncodedRegistryValue EncodeRegistryValue(const RegistryValue& value);

// Reading back: the value stored with this type and these bytes.
enum class DecodeResult {
    kDecoded,       // *value holds it
    kOtherType,     // a type the settings do not handle (REG_BINARY, ...): *value untouched
    kMalformed,     // the bytes do not fit the type: *value untouched
};
// REG_DWORD: the first 4 bytes (fewer is malformed). REG_SZ, REG_EXPAND_SZ: the text up to the
// first NUL, or all of it when there is none (an odd byte count is malformed). REG_MULTI_SZ:
// the texts up to the empty text or the end of the data, whichever comes first, the last text
// ending at the end of the data when its NUL is missing (0 bytes is the empty list; an odd byte
// count is malformed).
DecodeResult DecodeRegistryValue(std::uint32_t type, const std::vector<std::uint8_t>& data, RegistryValue* value);
