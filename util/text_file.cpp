/*
 * Goes through std::filesystem::path both to open a wide path and to join a name to the
 * executable's directory.
 */
#include "util/text_file.h"

#include "util/exe_directory.h"

#include <exception>
#include <filesystem>

bool OpenTextFile(const std::wstring& path, std::ifstream& file)
{
    try {
        file.open(std::filesystem::path(path), std::ios::in);
    } catch (const std::exception&) {
        return false;  // natively, a wide path that has no narrow form
    }
    return static_cast<bool>(file);
}

std::wstring FileBesideExe(const wchar_t* name)
{
    // An absolute name would replace the directory instead of being appended.
    return (std::filesystem::path(GetExeDirectory()) / name).wstring();
}
