/*
 * Derives the program's directory from the /proc/self/exe link, or gives an empty string when that
 * can't be read.
 */
#include "util/exe_directory.h"

#include "util/text_convert.h"

#include <climits>
#include <unistd.h>

std::wstring GetExeDirectory()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return std::wstring();
    }
    std::string directory(path, static_cast<std::size_t>(length));
    const std::size_t slash = directory.rfind('/');
    // In the root the slash stays: /app gives /.
    directory.erase(slash == 0 ? 1 : slash);
    return ToWide(directory);
}
