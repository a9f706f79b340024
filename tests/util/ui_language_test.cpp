#include "util/ui_language.h"

#include <gtest/gtest.h>


namespace {

struct LanguageCase {
    const wchar_t* setting;
    LanguageId userLanguage;
    UiLanguage expected;
};

constexpr LanguageId kGerman = 0x0407;
constexpr LanguageId kEnglishUk = 0x0809;
constexpr LanguageId kJapaneseNeutral = 0x0011;  // the primary language alone

// clang-format off
const LanguageCase kCases[] = {
    {L"ja", kEnglishLanguageId, UiLanguage::kJapanese},       // the default, whoever the user is
    {L"", kGerman, UiLanguage::kJapanese},                    // an empty value is the default too
    {L"en", kJapaneseLanguageId, UiLanguage::kEnglish},       // asked for, even by a Japanese user
    {L" EN\t", kJapaneseLanguageId, UiLanguage::kEnglish},    // case and blanks ignored
    {L"auto", kJapaneseLanguageId, UiLanguage::kJapanese},
    {L"auto", kJapaneseNeutral, UiLanguage::kJapanese},
    {L"Auto", kEnglishLanguageId, UiLanguage::kEnglish},
    {L"auto", kEnglishUk, UiLanguage::kEnglish},
    {L"auto", kGerman, UiLanguage::kEnglish},                 // English unless the user is Japanese
    {L"auto", 0x0412, UiLanguage::kEnglish},                  // Korean
    {L"fr", kGerman, UiLanguage::kJapanese},                  // unknown: the default
    {L"english", kEnglishLanguageId, UiLanguage::kJapanese},
    {L"e n", kEnglishLanguageId, UiLanguage::kJapanese},
};
// clang-format on

TEST(UiLanguage, SettingAndUserLanguageDecide)
{
    for (const LanguageCase& c : kCases) {
        EXPECT_EQ(UiLanguageFor(c.setting, c.userLanguage), c.expected) << "case " << (&c - kCases);
    }
}

TEST(UiLanguage, ResourceLanguagesAndTheProcessChoice)
{
    EXPECT_EQ(ResourceLanguageId(UiLanguage::kJapanese), 0x0411);
    EXPECT_EQ(ResourceLanguageId(UiLanguage::kEnglish), 0x0409);
    EXPECT_EQ(CurrentUiLanguage(), UiLanguage::kJapanese);
    SetCurrentUiLanguage(UiLanguage::kEnglish);
    EXPECT_EQ(CurrentUiLanguage(), UiLanguage::kEnglish);
    SetCurrentUiLanguage(UiLanguage::kJapanese);
}

}  // namespace
