#include "core/history_file.h"

#include <sys/stat.h>

#include <fstream>

namespace {

// UTF-8 of a wide text (UTF-32 here), independent of the process locale.
std::string Utf8Path(const std::wstring& path)
{
    std::string utf8;
    for (const wchar_t wc : path) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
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

bool IsRegularFileOrMissing(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

class CStreamReadFile : public IReadFile {
public:
    CStreamReadFile(std::ifstream stream, std::uint64_t size) : stream_(std::move(stream)), size_(size) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        stream_.read(buffer, static_cast<std::streamsize>(size));
        return static_cast<std::size_t>(stream_.gcount());
    }

    std::uint64_t Size() const override { return size_; }

private:
    std::ifstream stream_;
    std::uint64_t size_;
};

class CStreamAppendFile : public IAppendFile {
public:
    CStreamAppendFile(std::ofstream stream, std::uint64_t size, int lastByte)
        : stream_(std::move(stream)), size_(size), lastByte_(lastByte)
    {
    }

    std::uint64_t InitialSize() const override { return size_; }
    int InitialLastByte() const override { return lastByte_; }

    bool Write(const std::string& text) override
    {
        stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
        stream_.flush();
        if (!stream_) {
            stream_.clear();
            return false;
        }
        return true;
    }

private:
    std::ofstream stream_;
    std::uint64_t size_;
    int lastByte_;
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
    return std::make_unique<CStreamReadFile>(std::move(stream), size);
}

std::unique_ptr<IAppendFile> OpenForAppending(const std::wstring& path)
{
    const std::string narrow = Utf8Path(path);
    std::ofstream stream(narrow, std::ios::binary | std::ios::app);
    if (!stream.is_open()) {
        return nullptr;
    }
    std::uint64_t size = 0;
    int lastByte = -1;
    std::ifstream tail(narrow, std::ios::binary | std::ios::ate);
    if (tail.is_open() && tail.tellg() > 0) {
        size = static_cast<std::uint64_t>(tail.tellg());
        tail.seekg(-1, std::ios::end);
        const int byte = tail.get();
        if (byte != std::char_traits<char>::eof()) {
            lastByte = static_cast<unsigned char>(byte);
        }
    }
    return std::make_unique<CStreamAppendFile>(std::move(stream), size, lastByte);
}
