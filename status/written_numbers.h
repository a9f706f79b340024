#pragma once
// The number fields of a history row exactly as the rows are written: "," and 1 to 16 decimal
// digits each, no leading zeros (a lone "0" aside), count of them and nothing after. Years of
// history are read back at every start, and nearly every row is in this form, so its numbers are
// read in one call; any other text is left to the field-by-field reading.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The most digits a written number field may have here; longer ones are read field by field.
constexpr std::size_t kMostWrittenDigits = 16;

// The bytes a row holds before its first number field at the least (the written date-time is
// 20): the reading may look at bytes before a field, never at any outside the row.
constexpr std::size_t kWrittenNumbersOffset = 16;

// row[from] is the comma before the first number field, from >= kWrittenNumbersOffset. True,
// with values[0 .. count) set, when the rest of the row is count written number fields; false
// (values undefined) for any other text.
bool ReadWrittenNumbers(std::string_view row, std::size_t from, std::uint64_t* values, std::size_t count);
