/*
 * Turns a setting's value into the registry type and bytes to store, and stored bytes back into a
 * value. Encoding switches on the alternative the variant holds, decoding on the stored type; both
 * use the same UTF-16LE helpers, so text bytes come out alike with a 16-bit or a 32-bit wchar_t.
 * Decoding assigns the caller's value only after the bytes have passed their size check.
 */
#include "optimizer/registry_value.h"

#include "util/registry_access.h"

#include <algorithm>

namespace {

constexpr std::size_t kDwordSize = 4;

void AppendUnit(std::vector<std::uint8_t>* bytes, std::uint32_t unit)
{
    bytes->push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes->push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
}

// The index counts 16-bit units, not bytes, and is not checked: the caller keeps 2 * index + 1
// inside the data.
std::uint32_t UnitAt(const std::uint8_t* data, std::size_t index)
{
    return static_cast<std::uint32_t>(data[2 * index]) | (static_cast<std::uint32_t>(data[2 * index + 1]) << 8);
}

void AppendText(std::vector<std::uint8_t>* bytes, const std::wstring& text)
{
    const std::vector<std::uint8_t> encoded = EncodeUtf16Le(text);
    bytes->insert(bytes->end(), encoded.begin(), encoded.end());
    AppendUnit(bytes, 0);
}

// Index of the first NUL unit at or after start, or units when there is none.
std::size_t NulFrom(const std::uint8_t* data, std::size_t units, std::size_t start)
{
    std::size_t i = start;
    while (i < units && UnitAt(data, i) != 0) {
        ++i;
    }
    return i;
}

DecodeResult DecodeText(const std::vector<std::uint8_t>& data, RegistryValue* value)
{
    // Half a unit is refused here because DecodeUtf16Le would silently drop it. No bytes at all
    // pass and give an empty text.
    if (data.size() % 2 != 0) {
        return DecodeResult::kMalformed;
    }
    const std::size_t units = data.size() / 2;
    *value = DecodeUtf16Le(data.data(), 2 * NulFrom(data.data(), units, 0));
    return DecodeResult::kDecoded;
}

DecodeResult DecodeList(const std::vector<std::uint8_t>& data, RegistryValue* value)
{
    if (data.size() % 2 != 0) {
        return DecodeResult::kMalformed;
    }
    std::vector<std::wstring> texts;
    const std::size_t units = data.size() / 2;
    std::size_t start = 0;
    // Windows does not make sure a list ends with its empty text, nor its last text with a NUL;
    // as the system reads it, the last text then ends where the data does.
    while (start < units) {
        const std::size_t end = NulFrom(data.data(), units, start);
        // For the units a, b, NUL, NUL the first pass stores "ab" and moves start to 3; the next
        // NUL then sits at start itself, which is the empty text that ends the list.
        if (end == start) {
            break;
        }
        texts.push_back(DecodeUtf16Le(data.data() + 2 * start, 2 * (end - start)));
        start = end + 1;
    }
    *value = std::move(texts);
    return DecodeResult::kDecoded;
}

}  // namespace

std::vector<std::uint8_t> EncodeUtf16Le(const std::wstring& text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        // Taken only where wchar_t is wider than 16 bits; elsewhere the pair is already two
        // elements. U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the units
        // 0xD83D and 0xDE00.
        if (code > 0xFFFF && code <= 0x10FFFF) {
            AppendUnit(&bytes, 0xD800 + ((code - 0x10000) >> 10));
            AppendUnit(&bytes, 0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            AppendUnit(&bytes, code);
        }
    }
    return bytes;
}

std::wstring DecodeUtf16Le(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    const std::size_t units = size / 2;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = UnitAt(data, i);
        // A high surrogate is joined only with a low one directly after it, and i + 1 is tested
        // against the end before it is read. A lone surrogate is kept as it stands.
        const bool pairs = sizeof(wchar_t) > 2 && unit >= 0xD800 && unit < 0xDC00 && i + 1 < units &&
                           UnitAt(data, i + 1) >= 0xDC00 && UnitAt(data, i + 1) < 0xE000;
        if (pairs) {
            const std::uint32_t low = UnitAt(data, ++i);
            text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        } else {
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    return text;
}

EncodedRegistryValue EncodeRegistryValue(const RegistryValue& value)
{
    EncodedRegistryValue encoded;
    switch (value.which()) {
    case kNumberValue: {
        const std::uint32_t number = boost::get<std::uint32_t>(value);
        encoded.type = kRegDword;
        for (std::size_t i = 0; i < kDwordSize; ++i) {
            encoded.data.push_back(static_cast<std::uint8_t>((number >> (8 * i)) & 0xFF));
        }
        break;
    }
    case kTextValue: {
        const std::wstring& text = boost::get<std::wstring>(value);
        // Two '%' can enclose an environment reference, which only REG_EXPAND_SZ expands.
        const auto percents = std::count(text.begin(), text.end(), L'%');
        // "%TEMP%" counts two and is stored as REG_EXPAND_SZ, "50%" counts one and stays REG_SZ.
        // Only the count matters, not what stands between the signs.
        encoded.type = percents >= 2 ? kRegExpandSz : kRegSz;
        AppendText(&encoded.data, text);
        break;
    }
    default:
        encoded.type = kRegMultiSz;
        for (const std::wstring& text : boost::get<std::vector<std::wstring>>(value)) {
            AppendText(&encoded.data, text);
        }
        AppendUnit(&encoded.data, 0);
        // Only an empty list has 2 bytes here: even a single empty text adds its own NUL and makes
        // 4.
        if (encoded.data.size() == 2) {
            AppendUnit(&encoded.data, 0);  // the empty list is two NULs
        }
        break;
    }
    return encoded;
}

DecodeResult DecodeRegistryValue(std::uint32_t type, const std::vector<std::uint8_t>& data, RegistryValue* value)
{
    switch (type) {
    case kRegDword:
        // Bytes past the fourth are ignored. The top byte is made unsigned before its shift, since
        // 0x80 or more moved up 24 bits does not fit a signed int.
        if (data.size() < kDwordSize) {
            return DecodeResult::kMalformed;
        }
        *value = static_cast<std::uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) |
                 (static_cast<std::uint32_t>(data[3]) << 24);
        return DecodeResult::kDecoded;
    case kRegSz:
    case kRegExpandSz:
        return DecodeText(data, value);
    case kRegMultiSz:
        return DecodeList(data, value);
    default:
        return DecodeResult::kOtherType;
    }
}
