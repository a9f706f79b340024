#pragma once
// The settings file "QXMonitor.ini" next to the executables, and the names in it that both
// programs read: every key of the file, with its default, is a row of monitor/settings_table.h.
#include <cstdint>
#include <string>

constexpr wchar_t kSettingsFileName[] = L"QXMonitor.ini";

// The settings file of the running program: the executable's directory and kSettingsFileName.
std::wstring SettingsFilePath();
// The same below directory (a directory without a trailing backslash).
std::wstring SettingsFilePathIn(const std::wstring& directory);

constexpr wchar_t kGeneralSection[] = L"GeneralSetting";
// The interface language, read by both programs at start (util/ui_language.h).
constexpr wchar_t kLanguageKey[] = L"Language";
// Non-zero: the optimiser shows its registry warning first (and then writes 0).
constexpr wchar_t kShowWarningDialogKey[] = L"ShowWarningDialog";
constexpr std::int32_t kDefaultShowWarningDialog = -1;
