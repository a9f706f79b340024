/*
 * Implements the history log's file layer with POSIX calls and, for reading, a std::ifstream.
 * Every wide path is turned into UTF-8 before a system call sees it. A reader keeps the size found
 * when it was opened, while an appender asks its descriptor each time. When an append fails
 * partway, the size measured before it tells where to cut the file back.
 */
#include "core/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace {

// UTF-8 of a wide text (UTF-32 here), independent of the process locale.
std::string Utf8Path(const std::wstring& path)
{
    std::string utf8;
    for (const wchar_t wc : path) {
        auto c = static_cast<std::uint32_t>(wc);
        // Surrogates and values above 0x10FFFF have no UTF-8 form, so U+FFFD stands in and comes
        // out as the bytes EF BF BD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte takes the bits above the low six: U+00E9 gives 0xC0 | 3 = C3, then
            // 0x80 | 0x29 = A9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// A path that stat cannot reach passes too; the open that follows decides about it.
bool IsRegularFileOrMissing(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

class StreamReadFile : public IReadFile {
public:
    StreamReadFile(std::ifstream stream, std::uint64_t size) : stream_(std::move(stream)), size_(size) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        stream_.read(buffer, static_cast<std::streamsize>(size));
        // A short last block sets the stream's fail state, yet gcount still tells how many bytes
        // arrived; the next call then gives 0.
        return static_cast<std::size_t>(stream_.gcount());
    }

    std::uint64_t Size() const override { return size_; }

private:
    std::ifstream stream_;
    std::uint64_t size_;
};

class FdAppendFile : public IAppendFile {
public:
    explicit FdAppendFile(int fd) : fd_(fd) {}
    ~FdAppendFile() override { ::close(fd_); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    FdAppendFile(const FdAppendFile&) = delete;
    FdAppendFile& operator=(const FdAppendFile&) = delete;

    std::uint64_t Size() override
    {
        struct stat info {};
        return ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    }

    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override
    {
        // pread leaves the file position alone; its -1 on an error becomes 0, the same as at the
        // end.
        const ssize_t read = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        return read > 0 ? static_cast<std::size_t>(read) : 0;
    }

    bool Write(const std::string& text) override
    {
        const std::uint64_t start = Size();
        if (WriteAll(text)) {
            return true;
        }
        // A full disk (or the file size limit) takes what fits.
        if (Size() > start) {
            Truncate(start);
        }
        return false;
    }

    bool Truncate(std::uint64_t size) override { return ::ftruncate(fd_, static_cast<off_t>(size)) == 0; }

private:
    // O_APPEND puts every write at the end of the file.
    bool WriteAll(const std::string& text)
    {
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t written = ::write(fd_, data, left);
            // A signal came before any byte was taken, so the same bytes are offered again.
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return false;
            }
            // write may take less than asked: after 300 of 500 bytes the loop goes on with the
            // remaining 200.
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        return true;
    }

    int fd_;
};

}  // namespace

std::wstring JoinPath(const std::wstring& directory, const std::wstring& name)
{
    return directory + L"/" + name;
}

bool FileExists(const std::wstring& path)
{
    struct stat info {};
    return ::stat(Utf8Path(path).c_str(), &info) == 0;
}

std::unique_ptr<IReadFile> OpenForReading(const std::wstring& path)
{
    const std::string narrow = Utf8Path(path);
    // A folder opens as a stream here but not under Windows.
    if (!IsRegularFileOrMissing(narrow)) {
        return nullptr;
    }
    std::ifstream stream(narrow, std::ios::binary);
    if (!stream.is_open()) {
        return nullptr;
    }
    struct stat info {};
    const std::uint64_t size = ::stat(narrow.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    return std::make_unique<StreamReadFile>(std::move(stream), size);
}

std::unique_ptr<IAppendFile> OpenForAppending(const std::wstring& path)
{
    // Read access serves ReadAt, and write access is needed for ftruncate as well as for
    // appending. The mode counts only when the file is created, and the umask narrows it.
    const int fd = ::open(Utf8Path(path).c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<FdAppendFile>(fd);
}
