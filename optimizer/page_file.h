#pragma once
// The page file of each fixed drive as the value "PagingFiles" holds it: one entry text per
// drive, "C:\pagefile.sys 1024 2048" (sizes in megabytes, "0 0" for a system managed size),
// or the single entry "?:\pagefile.sys" when Windows manages every drive.
#include <cstdint>
#include <string>
#include <vector>

enum class PageFileMode : std::int32_t { None = 0, SystemManaged = 1, Custom = 2 };

struct PageFileDrive {
    std::wstring root;  // "C:\"
    PageFileMode mode = PageFileMode::None;
    std::int32_t initialSize = 0;  // megabytes, 0 unless custom
    std::int32_t maximumSize = 0;
};

bool operator==(const PageFileDrive& a, const PageFileDrive& b);
inline bool operator!=(const PageFileDrive& a, const PageFileDrive& b) { return !(a == b); }

constexpr wchar_t kAllDrivesManagedEntry[] = L"?:\\pagefile.sys";

// Reads "path initial maximum" into the drive's sizes (a missing or unreadable number leaves
// its field as it was). True, with the mode set from the sizes, when the path is on the drive.
bool ParsePagingFileEntry(PageFileDrive& drive, const std::wstring& entry);

// The entry text that stands for the drive's state; empty for no page file.
std::wstring PagingFileEntryText(const PageFileDrive& drive);

// What the dialog showed and what it shows now.
struct PageFileState {
    bool allDrivesManaged = false;  // box 1003
    std::vector<PageFileDrive> drives;
};

inline bool operator==(const PageFileState& a, const PageFileState& b)
{
    return a.allDrivesManaged == b.allDrivesManaged && a.drives == b.drives;
}
inline bool operator!=(const PageFileState& a, const PageFileState& b) { return !(a == b); }

// The list to store after the user changed the page file controls from `before` to `after`.
// Entries of drives the user did not change stay exactly as they were in `stored` (drives the
// dialog does not list, lower-case letters, texts it cannot parse, entries without sizes);
// a changed drive's entries give way to its new one, in the place of its first.
std::vector<std::wstring> RebuildPagingFiles(const std::vector<std::wstring>& stored, const PageFileState& before,
                                             const PageFileState& after);
