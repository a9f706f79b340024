#pragma once
// What Windows already does for an SSD, shown read-only above the tweaks: TRIM, its scheduled
// drive optimisation, each disk as the storage driver sees it, the page file, hibernation and
// each disk's write cache. Read through the seams; put into words here.
#include "util/ui_language.h"
#include "util/windows_version.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DiskCare {
    std::wstring name;  // "ABC SSD (Drive #0)"
    std::optional<bool> seekPenalty;
    std::optional<bool> trim;
    std::optional<bool> writeCache;
};

struct PageFileCare {
    std::wstring entry;  // as "PagingFiles" holds it
    std::optional<std::uint64_t> bytes;  // the size of its file now, when it exists
};

struct WindowsCare {
    bool trimKnown = true;  // Windows 7 and later send TRIM; before, nothing does
    std::optional<bool> trimNtfs;  // none: the value is absent (on: what Windows does without it)
    std::optional<bool> trimRefs;
    std::optional<bool> scheduledOptimisation;  // none: no such task
    std::vector<DiskCare> disks;
    std::vector<PageFileCare> pageFiles;
    std::optional<bool> hibernation;
    std::optional<std::uint64_t> hibernationFileBytes;
};

// One line per subject, "\r\n" between lines (the read-only edit field shows them so).
std::wstring FormatWindowsCare(const WindowsCare& care, UiLanguage language);

// "DisableDeleteNotification" as Windows reads it: 0 sends TRIM, 1 does not; absent sends it.
std::optional<bool> TrimFromDisableDeleteNotify(std::optional<std::uint32_t> value);
