#pragma once
// One argument of a Windows command line, written so that the program's own argument parsing
// (the C runtime's, as CommandLineToArgvW) gives back exactly the text.
#include <string>

// The text itself when it holds no blank, tab, line break or quote and is not empty; else the
// text in double quotes, its quotes and the backslashes before them escaped.
std::wstring QuoteCommandLineArgument(const std::wstring& text);
