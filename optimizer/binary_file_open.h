#pragma once
// The one platform part of the binary files: opening one by its wide path.
#include <cstdio>
#include <string>

// The file opened for reading or, created or emptied, for writing, in binary mode; nullptr when
// it cannot be.
std::FILE* OpenBinaryFile(const std::wstring& path, bool forWriting);
