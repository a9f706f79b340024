#pragma once
// The language of the program's dialogs, menus, strings and message boxes. Japanese unless the
// settings file asks for English: "ja" (the default), "en", or "auto" (English unless the user's
// own user-interface language is Japanese). Attribute names, reports, logs and trace lines are
// English in either.
#include <cstdint>
#include <string>

enum class UiLanguage { kJapanese, kEnglish };

constexpr wchar_t kLanguageJapanese[] = L"ja";
constexpr wchar_t kLanguageEnglish[] = L"en";
constexpr wchar_t kLanguageAuto[] = L"auto";

// The Windows language id of the user's interface language (GetUserDefaultUILanguage).
using LanguageId = std::uint16_t;
constexpr LanguageId kJapaneseLanguageId = 0x0411;  // Japanese (Japan)
constexpr LanguageId kEnglishLanguageId = 0x0409;   // English (United States)

// The language setting's value (case and surrounding blanks ignored) with the user's interface
// language; a value it does not know reads as the default, Japanese.
UiLanguage UiLanguageFor(const std::wstring& setting, LanguageId userLanguage);

// The language id of language's resources.
LanguageId ResourceLanguageId(UiLanguage language);

// The language the process has chosen (Japanese until it chooses).
UiLanguage CurrentUiLanguage();
void SetCurrentUiLanguage(UiLanguage language);

// The choice is kept in the settings file's kLanguageKey of kGeneralSection
// (util/settings_file_name.h).
