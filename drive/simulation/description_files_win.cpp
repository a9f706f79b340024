/*
 * Lists a folder's description files with the Win32 find functions and sorts them by path, so the
 * result does not depend on the order in which the file system returns names.
 */
#include "drive/simulation/description_files.h"
#include "drive/simulation/simulation_folder.h"
#include "util/scoped_handle_win.h"

#include <windows.h>

#include <algorithm>
#include <utility>

// One FindFirstFile pass gives every file's time and size with its name, instead of three
// queries per file (its type, time and size) after the listing.
bool ListDescriptionFiles(const std::filesystem::path& folder, std::vector<DescriptionFile>& files)
{
    files.clear();
    WIN32_FIND_DATAW found{};
    const ScopedFindHandle find(FindFirstFileW((folder / L"*").c_str(), &found));
    if (!find) {
        return false;
    }
    do {
        const std::filesystem::path path = folder / found.cFileName;
        // The pattern * also returns . and .., which the directory attribute drops. In a do-while,
        // continue jumps to the condition, so the next entry is still fetched.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || path.extension() != kDescriptionExtension) {
            continue;
        }
        DescriptionFile file;
        file.path = path;
        const FILETIME& written = found.ftLastWriteTime;
        // The high half is widened to 64 bits before the shift: high 1 and low 2 give 4294967298.
        file.writeTime = static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) |
                                                   written.dwLowDateTime);
        file.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        files.push_back(std::move(file));
    } while (FindNextFileW(find.Get(), &found));
    std::sort(files.begin(), files.end(),
              [](const DescriptionFile& a, const DescriptionFile& b) { return a.path < b.path; });
    return true;
}
