/*
 * Pins down how a RegistryValue, a boost variant of a number, a text or a list of texts, is
 * compared, encoded to registry bytes and decoded again. Tables of hand-written bytes fix each
 * direction separately, and a round trip then checks that the two agree. No registry is opened,
 * since the functions under test work on byte vectors alone.
 */
#include "util/registry_access.h"
#include "optimizer/registry_value.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::wstring>;

TEST(RegistryValue, DefaultIsTheNumberZero)
{
    // A default-constructed boost variant holds its first alternative, so reordering the
    // alternatives would break this and the match with kNumberValue.
    const RegistryValue value;
    EXPECT_EQ(value.which(), kNumberValue);
    EXPECT_EQ(boost::get<std::uint32_t>(value), 0u);
}

TEST(RegistryValue, EqualityNeedsTheSameAlternativeAndContents)
{
    EXPECT_FALSE(RegistryValue(std::uint32_t{1}) == RegistryValue(std::wstring(L"1")));
    EXPECT_FALSE(RegistryValue(Texts{L"a"}) == RegistryValue(Texts{L"a", L"b"}));
    EXPECT_FALSE(RegistryValue(Texts{L"a", L"b"}) == RegistryValue(Texts{L"a", L"c"}));
    EXPECT_FALSE(RegistryValue(std::wstring(L"Temp")) == RegistryValue(std::wstring(L"TEMP"))) << "case matters";
    // Both sides are empty, yet an empty list and an empty text are different alternatives and
    // must stay unequal.
    EXPECT_FALSE(RegistryValue(Texts{}) == RegistryValue(std::wstring()));
    EXPECT_TRUE(RegistryValue(Texts{L"a", L"b"}) == RegistryValue(Texts{L"a", L"b"}));
    EXPECT_TRUE(RegistryValue(std::uint32_t{3}) == RegistryValue(std::uint32_t{3}));
}

TEST(RegistryValue, WrongAlternativeGivesBoostsOwnText)
{
    const RegistryValue number(std::uint32_t{7});
    try {
        (void)boost::get<std::wstring>(number);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        // The text belongs to boost, so a library release that rewords it fails here.
        EXPECT_STREQ(e.what(), "boost::bad_get: failed value get using boost::get");
    }
}

struct EncodeCase {
    const char* what;
    RegistryValue value;
    std::uint32_t type;
    Bytes data;
};

TEST(RegistryValue, EncodingOfEachKind)
{
    // Text sizes include the terminator, and a list adds one more NUL after its last text: "a",
    // "bc" is 1+1+2+1+1 = 6 units, or 12 bytes. An empty list still takes two NULs, 4 bytes. A
    // lone percent sign keeps kRegSz; the pair around a name in "%A%" selects kRegExpandSz.
    const EncodeCase cases[] = {
        {"number", std::uint32_t{0x01020304}, kRegDword, {4, 3, 2, 1}},
        {"plain path", std::wstring(L"C:\\T"), kRegSz, {'C', 0, ':', 0, '\\', 0, 'T', 0, 0, 0}},
        {"one percent", std::wstring(L"5%"), kRegSz, {'5', 0, '%', 0, 0, 0}},
        {"reference", std::wstring(L"%A%"), kRegExpandSz, {'%', 0, 'A', 0, '%', 0, 0, 0}},
        {"empty text", std::wstring(), kRegSz, {0, 0}},
        {"empty list", Texts{}, kRegMultiSz, {0, 0, 0, 0}},
        {"one text", Texts{L"a"}, kRegMultiSz, {'a', 0, 0, 0, 0, 0}},
        {"two texts", Texts{L"a", L"bc"}, kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0}},
        {"Japanese", std::wstring(L"\u65e5"), kRegSz, {0xE5, 0x65, 0, 0}},
    };
    for (const EncodeCase& c : cases) {
        const EncodedRegistryValue encoded = EncodeRegistryValue(c.value);
        EXPECT_EQ(encoded.type, c.type) << c.what;
        EXPECT_EQ(encoded.data, c.data) << c.what;
    }
}

TEST(RegistryValue, CharactersBeyondTheBmpAreSurrogatePairs)
{
    // The bytes are the units D83D DE00, which stand for U+1F600. With a 2-byte wchar_t the pair
    // stays as two elements; with a 4-byte one it has to be joined into one and split again on
    // encoding.
    const std::wstring text = DecodeUtf16Le(Bytes{0x3D, 0xD8, 0x00, 0xDE}.data(), 4);
    EXPECT_EQ(EncodeUtf16Le(text), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(text.size(), sizeof(wchar_t) == 2 ? 2u : 1u);
}

// One row of the decoding table. For a refused row, value holds what the output had before the
// call, so the same comparison serves both outcomes.
struct DecodeCase {
    const char* what;
    std::uint32_t type;
    Bytes data;
    DecodeResult result;
    RegistryValue value;  // when decoded
};

TEST(RegistryValue, DecodingTakesWhatTheBytesHoldAndRefusesWhatDoesNotFit)
{
    // No row decodes to 99, so a decoder that writes its output before refusing the data is
    // caught.
    const RegistryValue untouched(std::uint32_t{99});
    // The rows show how lenient decoding is: surplus dword bytes and anything after a terminating
    // NUL are ignored, and missing terminators are accepted. Only a dword shorter than 4 bytes or
    // a text with half a unit is malformed. A list stops at its first empty text, so "a", "", "b"
    // yields just "a".
    const DecodeCase cases[] = {
        {"dword", kRegDword, {1, 0, 0, 0}, DecodeResult::kDecoded, std::uint32_t{1}},
        {"dword of 8 bytes: the first 4", kRegDword, {2, 0, 0, 0, 9, 9, 9, 9}, DecodeResult::kDecoded, std::uint32_t{2}},
        {"dword of 2 bytes", kRegDword, {1, 0}, DecodeResult::kMalformed, untouched},
        {"dword of 0 bytes", kRegDword, {}, DecodeResult::kMalformed, untouched},
        {"text up to the first NUL", kRegSz, {'a', 0, 0, 0, 'b', 0, 0, 0}, DecodeResult::kDecoded, std::wstring(L"a")},
        {"expand text not expanded", kRegExpandSz, {'%', 0, 'X', 0, '%', 0, 0, 0}, DecodeResult::kDecoded,
         std::wstring(L"%X%")},
        {"text without its NUL", kRegSz, {'a', 0, 'b', 0}, DecodeResult::kDecoded, std::wstring(L"ab")},
        {"empty text of 0 bytes", kRegSz, {}, DecodeResult::kDecoded, std::wstring()},
        {"text of an odd byte count", kRegSz, {'a', 0, 'b'}, DecodeResult::kMalformed, untouched},
        {"list of two", kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}, DecodeResult::kDecoded, Texts{L"a", L"b"}},
        {"list ends at the empty text", kRegMultiSz, {'a', 0, 0, 0, 0, 0, 'b', 0, 0, 0}, DecodeResult::kDecoded,
         Texts{L"a"}},
        {"empty list, one NUL", kRegMultiSz, {0, 0}, DecodeResult::kDecoded, Texts{}},
        {"empty list, 0 bytes", kRegMultiSz, {}, DecodeResult::kDecoded, Texts{}},
        {"list without its empty text", kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 0, 0}, DecodeResult::kDecoded,
         Texts{L"a", L"b"}},
        {"list whose last text has no NUL", kRegMultiSz, {'a', 0, 0, 0, 'b', 0, 'c', 0}, DecodeResult::kDecoded,
         Texts{L"a", L"bc"}},
        {"list without any NUL", kRegMultiSz, {'a', 0, 'b', 0}, DecodeResult::kDecoded, Texts{L"ab"}},
        {"list of an odd byte count", kRegMultiSz, {'a', 0, 0, 0, 0}, DecodeResult::kMalformed, untouched},
        {"binary", kRegBinary, {1, 2, 3}, DecodeResult::kOtherType, untouched},
    };
    for (const DecodeCase& c : cases) {
        // Reset for each row, so a value decoded by an earlier row cannot satisfy a later one.
        RegistryValue value = untouched;
        EXPECT_EQ(DecodeRegistryValue(c.type, c.data, &value), c.result) << c.what;
        EXPECT_TRUE(value == c.value) << c.what;
    }
}

TEST(RegistryValue, EncodedValuesDecodeToThemselves)
{
    // No list here contains an empty text, since decoding would stop at it and the round trip
    // could not hold. The %SystemRoot% text must come back with its reference unexpanded.
    const RegistryValue values[] = {std::uint32_t{0xFFFFFFFF}, std::wstring(L"%SystemRoot%\\temp"), Texts{},
                                    Texts{L"C:\\pagefile.sys 0 0", L"D:\\pagefile.sys 1024 2048"}};
    for (const RegistryValue& value : values) {
        const EncodedRegistryValue encoded = EncodeRegistryValue(value);
        // Starts as the number 0, which differs from each value above, so a decoder that wrote
        // nothing would fail the comparison.
        RegistryValue read;
        ASSERT_EQ(DecodeRegistryValue(encoded.type, encoded.data, &read), DecodeResult::kDecoded);
        EXPECT_TRUE(read == value);
    }
}

}  // namespace
