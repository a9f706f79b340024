#include "monitor/private_profile_file.h"

#include "util/text_convert.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

// The narrow functions see the path in the program's code page. A folder name that code page
// cannot hold would send them to another file, and the alert lists would never be saved: such
// paths take the wide functions, which read and write the same ASCII values.
bool NarrowPathReachesFile(const std::wstring& path, std::string* narrowPath)
{
    *narrowPath = ToNarrow(path);
    return ToWide(*narrowPath) == path;
}

}  // namespace

PrivateProfileFile::PrivateProfileFile(std::wstring path) : path_(std::move(path)) {}

std::int32_t PrivateProfileFile::ReadInt(const std::wstring& section, const std::wstring& key,
                                          std::int32_t defaultValue)
{
    return static_cast<std::int32_t>(GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, path_.c_str()));
}

std::string PrivateProfileFile::ReadNarrowText(const std::string& section, const std::string& key,
                                                const std::string& defaultValue)
{
    std::string narrowPath;
    if (NarrowPathReachesFile(path_, &narrowPath)) {
        std::vector<char> buffer(kProfileTextBufferBytes, '\0');
        GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                 static_cast<DWORD>(buffer.size()), narrowPath.c_str());
        return std::string(buffer.data());
    }
    std::vector<wchar_t> buffer(kProfileTextBufferBytes, L'\0');
    GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(defaultValue).c_str(),
                             buffer.data(), static_cast<DWORD>(buffer.size()), path_.c_str());
    return ToNarrow(buffer.data());
}

void PrivateProfileFile::WriteText(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path_.c_str());
}

void PrivateProfileFile::WriteNarrowText(const std::string& section, const std::string& key, const std::string& value)
{
    std::string narrowPath;
    if (NarrowPathReachesFile(path_, &narrowPath)) {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), narrowPath.c_str());
    } else {
        WritePrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(value).c_str(), path_.c_str());
    }
}
