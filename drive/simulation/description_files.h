#pragma once
// The description files (*.drive) of the simulation's folder, each with what tells that it
// changed: its last write time and its size.
#include <cstdint>
#include <filesystem>
#include <vector>

struct DescriptionFile {
    std::filesystem::path path;
    std::int64_t writeTime = 0;  // in the file system's own units: only ever compared
    std::uint64_t size = 0;
};

// The folder's regular files with the description extension, in file name order; false when the
// folder cannot be listed. The folder is read again before every device call, so the listing
// reads each file's time and size with its name, not one by one.
bool ListDescriptionFiles(const std::filesystem::path& folder, std::vector<DescriptionFile>& files);
