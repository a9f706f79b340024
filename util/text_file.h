#pragma once
// The data files shipped beside the programs (FlashData.dat, WearData.dat): opened for reading
// by a wide path, and found next to the executable.
#include <fstream>
#include <istream>
#include <string>
#include <utility>

// False when the file cannot be opened (natively also for a wide path without a narrow form).
bool OpenTextFile(const std::wstring& path, std::ifstream& file);

// name in the executable's directory, with the platform's own separator.
std::wstring FileBesideExe(const wchar_t* name);

// A table of one entry a line: each line that parse takes is appended to table, in file order;
// the others are passed over.
template <class Entry, class Table>
void LoadLineTable(std::istream& text, Table& table, bool (*parse)(const std::string& line, Entry& entry))
{
    std::string line;
    while (std::getline(text, line)) {
        Entry entry;
        if (parse(line, entry)) {
            table.Append(std::move(entry));
        }
    }
}

// The same from the file at path; false when it cannot be opened.
template <class Entry, class Table>
bool LoadLineTable(const std::wstring& path, Table& table, bool (*parse)(const std::string& line, Entry& entry))
{
    std::ifstream file;
    if (!OpenTextFile(path, file)) {
        return false;
    }
    LoadLineTable(file, table, parse);
    return true;
}
