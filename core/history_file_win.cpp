#include "core/history_file.h"

#include "util/scoped_handle_win.h"

#include <windows.h>

#include <climits>

namespace {

// Others may read the log while the program keeps it open (a spreadsheet, a copy), and a
// second writer must not be locked out of a file it only appends to.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

class WinReadFile : public IReadFile {
public:
    explicit WinReadFile(HANDLE handle) : handle_(handle) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        DWORD read = 0;
        const DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
        if (!ReadFile(handle_.Get(), buffer, wanted, &read, nullptr)) {
            return 0;
        }
        return read;
    }

    std::uint64_t Size() const override
    {
        LARGE_INTEGER size{};
        return GetFileSizeEx(handle_.Get(), &size) && size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    }

private:
    ScopedFileHandle handle_;
};

// Every write goes to the end of the file through the end-of-file offset, as append-only access
// would; the handle also has write access so that a row the disk took only part of can be cut off.
class WinAppendFile : public IAppendFile {
public:
    explicit WinAppendFile(HANDLE handle) : handle_(handle) {}

    std::uint64_t Size() override
    {
        LARGE_INTEGER size{};
        return GetFileSizeEx(handle_.Get(), &size) && size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    }

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        const DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
        if (!ReadFile(handle_.Get(), buffer, wanted, &read, &at)) {
            return 0;
        }
        return read;
    }

    bool Write(const std::string& text) override
    {
        const std::uint64_t start = Size();
        if (WriteAtEnd(text)) {
            return true;
        }
        // A full disk takes what fits (Wine reports that part as written, the rest as failed).
        if (Size() > start) {
            Truncate(start);
        }
        return false;
    }

    bool Truncate(std::uint64_t size) override
    {
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        return SetFilePointerEx(handle_.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(handle_.Get());
    }

private:
    bool WriteAtEnd(const std::string& text)
    {
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            OVERLAPPED atEnd{};
            atEnd.Offset = MAXDWORD;
            atEnd.OffsetHigh = MAXDWORD;
            DWORD written = 0;
            const DWORD chunk = left > MAXDWORD ? MAXDWORD : static_cast<DWORD>(left);
            if (!WriteFile(handle_.Get(), data, chunk, &written, &atEnd) || written == 0) {
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }

    ScopedFileHandle handle_;
};

}  // namespace

std::wstring JoinPath(const std::wstring& directory, const std::wstring& name)
{
    return directory + L"\\" + name;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::unique_ptr<IReadFile> OpenForReading(const std::wstring& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, kShareMode, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<WinReadFile>(handle);
}

std::unique_ptr<IAppendFile> OpenForAppending(const std::wstring& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareMode, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<WinAppendFile>(handle);
}
