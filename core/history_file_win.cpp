#include "core/history_file.h"

#include <windows.h>
#include <shlwapi.h>

#include <climits>

namespace {

// Others may read the log while the program keeps it open (a spreadsheet, a copy), and a
// second writer must not be locked out of a file it only appends to.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

class CHandle {
public:
    explicit CHandle(HANDLE handle) : handle_(handle) {}
    ~CHandle()
    {
        if (IsValid()) {
            CloseHandle(handle_);
        }
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;

    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

class CWinReadFile : public IReadFile {
public:
    explicit CWinReadFile(HANDLE handle) : handle_(handle) {}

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
    CHandle handle_;
};

class CWinAppendFile : public IAppendFile {
public:
    explicit CWinAppendFile(HANDLE handle) : handle_(handle) { ReadTail(); }

    std::uint64_t InitialSize() const override { return size_; }
    int InitialLastByte() const override { return lastByte_; }

    bool Write(const std::string& text) override
    {
        // The handle has append access only, so every write lands at the end of the file.
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            DWORD written = 0;
            const DWORD chunk = left > MAXDWORD ? MAXDWORD : static_cast<DWORD>(left);
            if (!WriteFile(handle_.Get(), data, chunk, &written, nullptr) || written == 0) {
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }

private:
    void ReadTail()
    {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_.Get(), &size) || size.QuadPart <= 0) {
            return;
        }
        size_ = static_cast<std::uint64_t>(size.QuadPart);
        LARGE_INTEGER last{};
        last.QuadPart = size.QuadPart - 1;
        unsigned char byte = 0;
        DWORD read = 0;
        if (SetFilePointerEx(handle_.Get(), last, nullptr, FILE_BEGIN) &&
            ReadFile(handle_.Get(), &byte, 1, &read, nullptr) && read == 1) {
            lastByte_ = byte;
        }
    }

    CHandle handle_;
    std::uint64_t size_ = 0;
    int lastByte_ = -1;
};

}  // namespace

std::wstring JoinPath(const std::wstring& directory, const std::wstring& name)
{
    return directory + L"\\" + name;
}

bool FileExists(const std::wstring& path)
{
    return PathFileExistsW(path.c_str()) != FALSE;
}

std::unique_ptr<IReadFile> OpenForReading(const std::wstring& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, kShareMode, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<CWinReadFile>(handle);
}

std::unique_ptr<IAppendFile> OpenForAppending(const std::wstring& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | FILE_APPEND_DATA, kShareMode, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return std::make_unique<CWinAppendFile>(handle);
}
