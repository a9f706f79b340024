#pragma once
// The history log's file layer: wide paths end to end. The Win32 side uses CreateFileW and
// ReadFile/WriteFile; natively std::ifstream and POSIX calls on the UTF-8 form of the path stand in.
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
    // Bytes in the file now; 0 when not known.
    virtual std::uint64_t Size() = 0;
    // Up to size bytes from offset; fewer at the end of the file, 0 on an error.
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
    // Appends text at the end of the file, whole or not at all: when the disk takes only part of
    // it, the file is cut back to where the text began. Hands it to the system at once, so that
    // a process killed after the call loses none of it. False when the text was not written.
    virtual bool Write(const std::string& text) = 0;
    // Cuts the file back to its first size bytes; false when it cannot.
    virtual bool Truncate(std::uint64_t size) = 0;
};

// Opens path for appending, creating it when missing; nullptr when it cannot be opened for
// writing (a folder, no right, a locked file).
std::unique_ptr<IAppendFile> OpenForAppending(const std::wstring& path);
