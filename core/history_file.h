#pragma once
// The history log's file layer: wide paths end to end. The Win32 side uses CreateFileW and
// ReadFile/WriteFile; natively std::fstream on the UTF-8 form of the path stands in.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// directory, the platform's separator, name.
std::wstring JoinPath(const std::wstring& directory, const std::wstring& name);

// Whether anything (a file or a folder) exists at path.
bool FileExists(const std::wstring& path);

class IReadFile {
public:
    virtual ~IReadFile() = default;
    // Up to size bytes; 0 at the end of the file or on an error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Bytes in the file when it was opened; 0 when not known.
    virtual std::uint64_t Size() const { return 0; }
};

// An existing file, shared with readers and writers; nullptr when it cannot be opened.
std::unique_ptr<IReadFile> OpenForReading(const std::wstring& path);

class IAppendFile {
public:
    virtual ~IAppendFile() = default;
    // Bytes in the file when it was opened.
    virtual std::uint64_t InitialSize() const = 0;
    // The file's last byte when it was opened; -1 when it was empty or could not be read.
    virtual int InitialLastByte() const = 0;
    // Appends text at the end of the file in one call and hands it to the system at once, so
    // that a process killed after the call loses none of it. False when not all was written.
    virtual bool Write(const std::string& text) = 0;
};

// Opens path for appending, creating it when missing; nullptr when it cannot be opened for
// writing (a folder, no right, a locked file).
std::unique_ptr<IAppendFile> OpenForAppending(const std::wstring& path);
