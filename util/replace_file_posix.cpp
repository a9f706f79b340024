/*
 * Writes the bytes to a temporary file beside the target, closes it, then renames it over the
 * target; a failed write or rename removes the temporary.
 */
#include "util/replace_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

bool ReplaceFileWhole(const std::wstring& path, const std::string& bytes, std::string& error, FileFlush)
{
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    // Being in the target's directory keeps the rename within one file system: report.txt in
    // process 123 goes through report.txt.123.tmp.
    temporary += "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot be created";
            return false;
        }
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes out what the stream still buffers, so that a full disk shows in the check below
        // and not unseen in the destructor.
        file.flush();
        if (!file) {
            error = "cannot be written";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, target, code);
    if (code) {
        error = "cannot be moved into place: " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}
