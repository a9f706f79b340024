/*
 * Lists a folder's description files through std::filesystem with error codes, then sorts them by
 * path, because a directory iterator returns entries in no particular order.
 */
#include "drive/simulation/description_files.h"
#include "drive/simulation/simulation_folder.h"

#include <algorithm>
#include <system_error>
#include <utility>

bool ListDescriptionFiles(const std::filesystem::path& folder, std::vector<DescriptionFile>& files)
{
    files.clear();
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    if (error) {
        return false;
    }
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        // The extension is compared first, so an entry with another name costs no type query; a
        // type query that fails counts as not regular.
        if (entry->path().extension() == kDescriptionExtension && entry->is_regular_file(ignored)) {
            DescriptionFile file;
            file.path = entry->path();
            file.writeTime = entry->last_write_time(ignored).time_since_epoch().count();
            file.size = entry->file_size(ignored);
            files.push_back(std::move(file));
        }
    }
    std::sort(files.begin(), files.end(),
              [](const DescriptionFile& a, const DescriptionFile& b) { return a.path < b.path; });
    return true;
}
