#pragma once
// The monitor's word on a settings drift (optimizer/settings_drift.h): told once per finding, in
// a balloon whose click opens the optimiser. Decided here; the main window shows it.
#include "optimizer/settings_drift.h"
#include "util/ui_language.h"

#include <optional>
#include <string>

// The balloon's text, or none when there is nothing to tell or it was told already.
std::optional<std::wstring> DriftNoticeText(const std::optional<SettingsDrift>& drift, const std::string& toldLast,
                                            UiLanguage language);

constexpr wchar_t kDriftNoticeTitle[] = L"QXOptimizer";
