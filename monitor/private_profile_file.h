/*
 * Implements the settings-file interface for one path fixed at construction, which each call hands
 * to the system, so no value is held here between calls.
 */
#pragma once
// Win32 build only: a settings file read and written through the system's profile functions.
#include "monitor/profile_file.h"

#include <string>

class PrivateProfileFile : public IProfileFile {
public:
    explicit PrivateProfileFile(std::wstring path);

    std::int32_t ReadInt(const std::wstring& section, const std::wstring& key, std::int32_t defaultValue) override;
    std::string ReadNarrowText(const std::string& section, const std::string& key,
                               const std::string& defaultValue) override;
    void WriteText(const std::wstring& section, const std::wstring& key, const std::wstring& value) override;
    void WriteNarrowText(const std::string& section, const std::string& key, const std::string& value) override;

private:
    // Kept wide, because converting it to the program's code page can lose characters.
    std::wstring path_;
};
