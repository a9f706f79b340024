#include "util/program_locale.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

namespace {

class TextConvert : public testing::Test {
protected:
    void SetUp() override { SetProgramLocale(); }
};

#ifdef _WIN32
// Code page 932, as both programs run.
const std::string kJapaneseA = "\x93\xFA\x96\x7B\x8C\xEA" "A";
#else
// UTF-8 stands in for code page 932 natively.
const std::string kJapaneseA = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E" "A";
#endif

TEST_F(TextConvert, EmptyStaysEmpty)
{
    EXPECT_EQ(ToWide(""), L"");
    EXPECT_EQ(ToNarrow(L""), "");
}

TEST_F(TextConvert, JapaneseRoundTripsThroughTheProgramCodePage)
{
    EXPECT_EQ(ToNarrow(L"日本語A"), kJapaneseA);
    EXPECT_EQ(ToWide(kJapaneseA), L"日本語A");
}

TEST_F(TextConvert, EndsAtTheFirstNul)
{
    EXPECT_EQ(ToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(ToNarrow(std::wstring(L"ab\0cd", 5)), "ab");
}

TEST_F(TextConvert, InvalidNarrowBytesCostOneCharacterEach)
{
    // A lead byte at the very end has no trail byte in either encoding.
#ifdef _WIN32
    const std::string truncated = "A\x93";
#else
    const std::string truncated = "A\xE6";
#endif
    EXPECT_EQ(ToWide(truncated), L"A\xFFFD");
}

TEST_F(TextConvert, UnrepresentableWideCharactersBecomeQuestionMarks)
{
#ifdef _WIN32
    // U+2603 (snowman) is not in code page 932.
    EXPECT_EQ(ToNarrow(L"x\x2603y"), "x?y");
#else
    // An unpaired surrogate has no UTF-8 form.
    EXPECT_EQ(ToNarrow(std::wstring(L"x") + wchar_t(0xD800) + L"y"), "x?y");
#endif
}

}  // namespace
