#pragma once
// UTF-8, the encoding of the outlets that leave the PC (the JSON report, the metrics file).
#include <string>

// From the program's wide text (UTF-16 on Windows, UTF-32 natively); a lone surrogate becomes
// U+FFFD. Ends at the first NUL.
std::string ToUtf8(const std::wstring& wide);

// The bytes as valid UTF-8: every sequence that is not (overlong forms and surrogates included)
// becomes U+FFFD, so that what goes out always parses.
std::string ValidUtf8(const std::string& bytes);
