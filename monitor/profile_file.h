#pragma once
// A settings file as the system's profile functions see it. Under Windows PrivateProfileFile
// (private_profile_file.h) forwards to GetPrivateProfileIntW, GetPrivateProfileStringA,
// WritePrivateProfileStringW and WritePrivateProfileStringA; tests use one held in memory.
#include <cstddef>
#include <cstdint>
#include <string>

// The narrow texts are read into a buffer of this many bytes, so at most one less come back.
constexpr std::size_t kProfileTextBufferBytes = 1024;

class IProfileFile {
public:
    virtual ~IProfileFile() = default;

    // GetPrivateProfileIntW: the key's leading number (a text without one reads as 0), or
    // defaultValue when the file or the key is missing. Callers of unsigned keys take the bits.
    virtual std::int32_t ReadInt(const std::wstring& section, const std::wstring& key, std::int32_t defaultValue) = 0;

    // GetPrivateProfileStringA with a kProfileTextBufferBytes buffer; defaultValue when missing.
    virtual std::string ReadNarrowText(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) = 0;

    // WritePrivateProfileStringW and WritePrivateProfileStringA; the first write creates the
    // file. Failures are not reported.
    virtual void WriteText(const std::wstring& section, const std::wstring& key, const std::wstring& value) = 0;
    virtual void WriteNarrowText(const std::string& section, const std::string& key, const std::string& value) = 0;
};
