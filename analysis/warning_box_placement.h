#pragma once
// Shows one warning box on the calling thread, cascaded from the last warning box still open
// (analysis/warning_box_cascade.h); returns when the user closed it.
#include <cstdint>
#include <string>

void ShowCascadedWarningBox(const std::wstring& text, const std::wstring& caption, std::uint32_t style);
