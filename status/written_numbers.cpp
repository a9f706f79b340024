#include "status/written_numbers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsDigit(char c)
{
    return static_cast<unsigned char>(c) - static_cast<unsigned>('0') <= 9;
}

// One field after another: the reading for any length of row and any processor.
bool ReadFieldByField(const char* at, const char* end, std::uint64_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (at == end || *at != ',') {
            return false;
        }
        const char* const start = ++at;
        std::uint64_t value = 0;
        for (; at != end && IsDigit(*at); ++at) {
            value = value * 10 + static_cast<unsigned>(*at - '0');  // past 16 digits refused below
        }
        const auto digits = static_cast<std::size_t>(at - start);
        if (digits == 0 || digits > kMostWrittenDigits || (digits > 1 && *start == '0')) {
            return false;
        }
        values[i] = value;
    }
    return at == end;
}

#if defined(__SSE2__)

// Rows up to this many bytes of numbers have their commas found for all fields at once.
constexpr std::size_t kMostMaskedBytes = 256;

// The 16 bytes of the row that end at end, the first in lane 0 (the row holds them all: see
// kWrittenNumbersOffset).
__m128i LastSixteen(const char* end)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
}

// Bit i set where text[i] is a comma, for the bytes of [text, text + length); false when any
// byte is neither a comma nor a digit. The bytes before text are read but not looked at.
bool FindCommas(const char* text, std::size_t length, std::uint64_t (&commas)[kMostMaskedBytes / 64])
{
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    unsigned others = 0;
    std::size_t i = 0;
    auto scan = [&](__m128i block, unsigned& commaBits) {
        const __m128i isComma = _mm_cmpeq_epi8(block, comma);
        const __m128i digit = _mm_sub_epi8(block, zero);
        const __m128i isDigit = _mm_cmpeq_epi8(_mm_max_epu8(digit, nine), nine);  // digit <= 9, unsigned
        commaBits = static_cast<unsigned>(_mm_movemask_epi8(isComma));
        return 0xFFFFu & ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isComma, isDigit)));
    };
    for (; i + 16 <= length; i += 16) {
        unsigned bits = 0;
        others |= scan(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)), bits);
        commas[i / 64] |= static_cast<std::uint64_t>(bits) << (i % 64);
    }
    if (i < length) {
        // The last bytes as the end of a block that starts before them.
        const auto shift = static_cast<unsigned>(16 - (length - i));
        unsigned bits = 0;
        others |= scan(LastSixteen(text + length), bits) >> shift;
        commas[i / 64] |= static_cast<std::uint64_t>(bits >> shift) << (i % 64);
    }
    return others == 0;
}

// The value of the digits that end at end, digits of them (1 to 16): the 16 bytes before end
// with the earlier ones cleared, then summed in pairs, fours and eights by multiply-adds.
std::uint64_t DigitsValue(const char* end, std::size_t digits)
{
    alignas(16) static const unsigned char kLastLanes[32] = {
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastLanes + digits));
    const __m128i values = _mm_and_si128(_mm_sub_epi8(LastSixteen(end), _mm_set1_epi8('0')), keep);
    const __m128i none = _mm_setzero_si128();
    const __m128i pairs = _mm_set_epi16(1, 10, 1, 10, 1, 10, 1, 10);
    const __m128i quads = _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100);
    const __m128i eights = _mm_set_epi16(1, 10000, 1, 10000, 1, 10000, 1, 10000);
    const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi8(values, none), pairs);
    const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi8(values, none), pairs);
    const __m128i fours = _mm_madd_epi16(_mm_packs_epi32(low, high), quads);
    const __m128i both = _mm_madd_epi16(_mm_packs_epi32(fours, fours), eights);
    const auto first = static_cast<std::uint32_t>(_mm_cvtsi128_si32(both));
    const auto second = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(both, 4)));
    return std::uint64_t{first} * 100000000u + second;
}

// Every field's end from the comma bits, so that no field waits for the one before it to be
// scanned, and every field's digits converted at once.
bool ReadMasked(const char* text, std::size_t length, std::uint64_t* values, std::size_t count)
{
    std::uint64_t commas[kMostMaskedBytes / 64] = {};
    if (!FindCommas(text, length, commas) || (commas[0] & 1) == 0) {
        return false;
    }
    std::size_t word = 0;
    std::uint64_t later = commas[0] & (commas[0] - 1);  // the commas after the first
    std::size_t start = 1;
    bool leadingZero = false;
    for (std::size_t i = 0; i < count; ++i) {
        while (later == 0 && word + 1 < kMostMaskedBytes / 64) {
            later = commas[++word];
        }
        const std::size_t stop = later != 0 ? word * 64 + static_cast<std::size_t>(__builtin_ctzll(later)) : length;
        later &= later - 1;
        // Without a comma left a field ends at the row's end; a field after that one would begin
        // past it, and its length wraps around like an empty field's: both refuse the row.
        const std::size_t digits = stop - start;
        if (digits - 1 >= kMostWrittenDigits) {
            return false;
        }
        leadingZero |= digits > 1 && text[start] == '0';
        values[i] = DigitsValue(text + stop, digits);
        start = stop + 1;
    }
    // Exactly count fields: the last one ended the row.
    return !leadingZero && start == length + 1;
}

#endif

}  // namespace

bool ReadWrittenNumbers(std::string_view row, std::size_t from, std::uint64_t* values, std::size_t count)
{
    if (from < kWrittenNumbersOffset || from >= row.size() || count == 0) {
        return false;
    }
    const char* const text = row.data() + from;
    const std::size_t length = row.size() - from;
#if defined(__SSE2__)
    if (length <= kMostMaskedBytes) {
        return ReadMasked(text, length, values, count);
    }
#endif
    return ReadFieldByField(text, text + length, values, count);
}
