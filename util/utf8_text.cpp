/*
 * Encodes wide text as UTF-8 and repairs bytes that are meant to be UTF-8 already. ToUtf8 forms
 * code points, joining surrogate pairs, and Append encodes them; ValidUtf8 lets Decode judge the
 * sequence at each position and copies accepted ones unchanged. In both, U+FFFD replaces what
 * UTF-8 cannot carry.
 */
#include "util/utf8_text.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits go into the lead byte, then 6 bits into each
        // continuation byte.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// The code point of the sequence at bytes[i], and its length; 0 for an invalid one.
std::size_t Decode(const std::string& bytes, std::size_t i, char32_t& c)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    // The smallest code point that needs this length; a smaller result is an overlong form, as E0
    // 80 80 would give 0.
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    // C0 and C1 could only start overlong forms, and F5 upwards only values above 10FFFF, so no
    // branch takes them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before the loop reads past it.
    if (i + length > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return c < minimum || c > 0x10FFFF || IsSurrogate(c) ? 0 : length;
}

}  // namespace

std::string ToUtf8(const std::wstring& wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size() && wide[i] != L'\0'; ++i) {
        char32_t c = static_cast<char32_t>(wide[i]);
        // Pairs are joined only where wchar_t is 16 bits; elsewhere each half is replaced on its
        // own.
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
            const char32_t low = static_cast<char32_t>(wide[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        Append(out, IsSurrogate(c) || c > 0x10FFFF ? kReplacement : c);
    }
    return out;
}

std::string ValidUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = Decode(bytes, i, c);
        if (length == 0) {
            Append(out, kReplacement);
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 82 41 gives two U+FFFD and then 'A'.
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}
