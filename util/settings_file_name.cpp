/*
 * Joins directory and file name with a backslash: C:\App gives C:\App\QXMonitor.ini.
 */
#include "util/settings_file_name.h"

#include "util/exe_directory.h"

std::wstring SettingsFilePath()
{
    return SettingsFilePathIn(GetExeDirectory());
}

std::wstring SettingsFilePathIn(const std::wstring& directory)
{
    return directory + L"\\" + kSettingsFileName;
}
