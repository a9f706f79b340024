// The language choice as the programs make it at start: from the settings file next to them and
// the user's interface language as Wine reports it.
#include "util/ui_language_selection.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

class LanguageSelection : public testing::Test {
protected:
    void TearDown() override
    {
        DeleteFileW(file_.c_str());
        SetCurrentUiLanguage(UiLanguage::kJapanese);
    }

    void WriteSetting(const wchar_t* value)
    {
        WritePrivateProfileStringW(L"GeneralSetting", L"Language", value, file_.c_str());
    }

    std::wstring file_ = TempFile();

private:
    static std::wstring TempFile()
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        return std::wstring(folder) + L"qx_language_test_" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    }
};

TEST_F(LanguageSelection, MissingFileOrKeyIsJapanese)
{
    SetCurrentUiLanguage(UiLanguage::kEnglish);
    EXPECT_EQ(SelectUiLanguage(file_), UiLanguage::kJapanese);
    EXPECT_EQ(CurrentUiLanguage(), UiLanguage::kJapanese);
    WriteSetting(L"ja");
    EXPECT_EQ(SelectUiLanguage(file_), UiLanguage::kJapanese);
}

TEST_F(LanguageSelection, EnglishIsChosenAndLoaded)
{
    WriteSetting(L"en");
    EXPECT_EQ(SelectUiLanguage(file_), UiLanguage::kEnglish);
    EXPECT_EQ(CurrentUiLanguage(), UiLanguage::kEnglish);
}

// "auto" follows the user's interface language: English here unless Wine runs in Japanese.
TEST_F(LanguageSelection, AutoFollowsTheUserInterfaceLanguage)
{
    WriteSetting(L"auto");
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    EXPECT_EQ(SelectUiLanguage(file_), japanese ? UiLanguage::kJapanese : UiLanguage::kEnglish);
}

}  // namespace
