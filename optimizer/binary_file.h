#pragma once
// Writing and reading a file whose name is a wide text: the Win32 side opens it by its wide name; natively
// the name is converted as by ToNarrow (the C runtime locale).
#include <cstdint>
#include <string>
#include <vector>

// Replaces the file with the bytes; false when it cannot be opened or fully written.
bool WriteBinaryFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes);

// The whole file; false when it cannot be opened or read.
bool ReadBinaryFile(const std::wstring& path, std::vector<std::uint8_t>* bytes);
