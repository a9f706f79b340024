#pragma once
#include <cstdint>
#include <string>

// A signed decimal integer of 32 bits written with ASCII digits only, optionally signed and
// surrounded by blanks. Anything else ("1e3", "4294967296", full-width digits, an empty text)
// is refused and leaves value as it was.
bool ParseDecimalInt32(const std::wstring& text, std::int32_t& value);
