/*
 * Writes and reads whole files through C streams, which OpenBinaryFile supplies. A unique_ptr
 * holds each stream so that early returns close it too, and failure is reported only as false.
 */
#include "optimizer/binary_file.h"

#include "optimizer/binary_file_open.h"

#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

bool WriteBinaryFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(OpenBinaryFile(path, true));
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closed by hand because closing flushes the last bytes, and a full disk may show only then.
    // fclose stands first so that it also runs after a short write.
    return std::fclose(file.release()) == 0 && written;
}

bool ReadBinaryFile(const std::wstring& path, std::vector<std::uint8_t>* bytes)
{
    std::unique_ptr<std::FILE, FileCloser> file(OpenBinaryFile(path, false));
    if (!file) {
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's bytes alone.
    bytes->clear();
    unsigned char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + read);
    }
    // A read of 0 bytes means the end or an error; only ferror tells which. After an error, bytes
    // holds the part read so far.
    return std::ferror(file.get()) == 0;
}
