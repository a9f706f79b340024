#pragma once
// Narrow texts are in the process's C runtime locale: code page 932 once a program has called
// SetProgramLocale (UTF-8 stands in for it in the native build).
#include <string>

// Ends at the first NUL. A byte sequence that is invalid in the narrow encoding becomes U+FFFD.
std::wstring ToWide(const std::string& narrow);

// Ends at the first NUL. A character the narrow encoding cannot hold becomes '?', as the
// system's own conversions do.
std::string ToNarrow(const std::wstring& wide);
