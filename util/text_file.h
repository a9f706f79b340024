#pragma once
// The data files shipped beside the programs (FlashData.dat, WearData.dat): opened for reading
// by a wide path, and found next to the executable.
#include <fstream>
#include <string>

// False when the file cannot be opened (natively also for a wide path without a narrow form).
bool OpenTextFile(const std::wstring& path, std::ifstream& file);

// name in the executable's directory, with the platform's own separator.
std::wstring FileBesideExe(const wchar_t* name);
