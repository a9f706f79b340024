#pragma once
// Windows compares file names, registry keys and service names without regard to case.
#include <string>

// Whether the two texts are equal once every character is upper case (towupper, in the C
// runtime's locale).
bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b);
