/*
 * Turns the language setting and the user's language id into one of two interface languages, and
 * holds the process's current one. UiLanguageFor only computes: its result takes effect once it is
 * passed to SetCurrentUiLanguage. The shared variable has no lock.
 */
#include "util/ui_language.h"

#include <cwctype>

namespace {

// A process-wide choice made once at start, before the first window.
UiLanguage g_language = UiLanguage::kJapanese;

// The low ten bits hold the primary language, the rest the regional variant: 0x0411 & 0x03FF is
// 0x11, so any Japanese variant matches.
constexpr LanguageId kPrimaryLanguageMask = 0x03FF;

std::wstring Normalized(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    const std::size_t last = text.find_last_not_of(L" \t");
    std::wstring value = text.substr(first, last - first + 1);
    for (wchar_t& c : value) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return value;
}

}  // namespace

UiLanguage UiLanguageFor(const std::wstring& setting, LanguageId userLanguage)
{
    const std::wstring value = Normalized(setting);
    if (value == kLanguageEnglish) {
        return UiLanguage::kEnglish;
    }
    if (value == kLanguageAuto) {
        const bool japaneseUser = (userLanguage & kPrimaryLanguageMask) == (kJapaneseLanguageId & kPrimaryLanguageMask);
        return japaneseUser ? UiLanguage::kJapanese : UiLanguage::kEnglish;
    }
    // Reached by "ja", an empty setting and unknown values alike.
    return UiLanguage::kJapanese;
}

LanguageId ResourceLanguageId(UiLanguage language)
{
    return language == UiLanguage::kEnglish ? kEnglishLanguageId : kJapaneseLanguageId;
}

UiLanguage CurrentUiLanguage()
{
    return g_language;
}

void SetCurrentUiLanguage(UiLanguage language)
{
    g_language = language;
}
