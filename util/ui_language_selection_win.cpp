#include "util/ui_language_selection.h"

#include "util/debug_log.h"
#include "util/settings_file_name.h"

#include <windows.h>

namespace {

constexpr DWORD kSettingCapacity = 32;

std::wstring ReadLanguageSetting(const std::wstring& settingsFile)
{
    wchar_t value[kSettingCapacity] = {};
    GetPrivateProfileStringW(kGeneralSection, kLanguageKey, kLanguageJapanese, value, kSettingCapacity,
                             settingsFile.c_str());
    return value;
}

// Looked up at run time: Windows XP's kernel32 has no usable SetThreadUILanguage. Wine 8 has
// one that changes nothing, which is why every resource is also looked up by language.
void SetThreadInterfaceLanguage(LanguageId language)
{
    using SetThreadUILanguageFunction = LANGID(WINAPI*)(LANGID);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) {
        return;
    }
    const auto function = reinterpret_cast<SetThreadUILanguageFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadUILanguage")));
    if (function != nullptr && function(language) != language) {
        DebugLog() << "SetThreadUILanguage " << language << " refused" << std::endl;
    }
}

}  // namespace

UiLanguage SelectUiLanguage(const std::wstring& settingsFile)
{
    const UiLanguage language = UiLanguageFor(ReadLanguageSetting(settingsFile), GetUserDefaultUILanguage());
    SetCurrentUiLanguage(language);
    SetThreadInterfaceLanguage(ResourceLanguageId(language));
    return language;
}
