#pragma once
// The language choice made at a program's start, before its first window or box.
#include "util/ui_language.h"

#include <string>

// Reads the language setting from settingsFile (the default "ja" when it is missing), decides
// with the user's interface language and makes the result the process's language: the current
// language of the localized resources, and the thread's interface language where the system has
// SetThreadUILanguage (Vista and later; it steers what the system itself shows). The choice.
UiLanguage SelectUiLanguage(const std::wstring& settingsFile);
