/*
 * Translates between a drive's page file settings and the entry texts of the registry list, and
 * merges a user's changes into the stored list. The merge compares the states before and after,
 * keeps the entries of unchanged drives word for word and has new texts made only for the changed
 * ones.
 */
#include "optimizer/page_file.h"

#include "optimizer/decimal_number.h"

#include <cwctype>
#include <sstream>

bool operator==(const PageFileDrive& a, const PageFileDrive& b)
{
    return a.root == b.root && a.mode == b.mode && a.initialSize == b.initialSize &&
           a.maximumSize == b.maximumSize;
}

bool ParsePagingFileEntry(PageFileDrive& drive, const std::wstring& entry)
{
    std::wistringstream words(entry);
    std::wstring path;
    std::wstring initial;
    std::wstring maximum;
    words >> path >> initial >> maximum;
    ParseDecimalInt32(initial, drive.initialSize);
    ParseDecimalInt32(maximum, drive.maximumSize);
    // The letter must match exactly here, so an entry with "c:" is not taken for the root "C:\".
    if (path.empty() || drive.root.empty() || path[0] != drive.root[0]) {
        return false;
    }
    // One size other than 0 is enough for a custom size: "1024 2048" gives Custom, "0 0" gives
    // SystemManaged.
    drive.mode = (drive.initialSize != 0 || drive.maximumSize != 0) ? PageFileMode::Custom
                                                                     : PageFileMode::SystemManaged;
    return true;
}

std::wstring PagingFileEntryText(const PageFileDrive& drive)
{
    switch (drive.mode) {
    case PageFileMode::SystemManaged:
        return drive.root + L"pagefile.sys 0 0";
    case PageFileMode::Custom:
        return drive.root + L"pagefile.sys " + std::to_wstring(drive.initialSize) + L" " +
               std::to_wstring(drive.maximumSize);
    case PageFileMode::None:
        break;
    }
    return std::wstring();
}

namespace {

// Ignores case, unlike the parser, so that a lower-case entry of a changed drive is replaced and
// not kept beside the new one.
bool SameLetter(wchar_t a, wchar_t b)
{
    return std::towupper(a) == std::towupper(b);
}

// Index of the changed drive the entry belongs to, or -1.
int ChangedDriveOf(const std::wstring& entry, const std::vector<bool>& changed,
                   const std::vector<PageFileDrive>& drives)
{
    for (std::size_t i = 0; i < drives.size(); ++i) {
        if (changed[i] && !drives[i].root.empty() && SameLetter(entry[0], drives[i].root[0])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AppendEntryOf(const PageFileDrive& drive, std::vector<std::wstring>& list)
{
    // A drive without a page file has an empty text; adding nothing is what removes its entry from
    // the list.
    const std::wstring text = PagingFileEntryText(drive);
    if (!text.empty()) {
        list.push_back(text);
    }
}

}  // namespace

std::vector<std::wstring> RebuildPagingFiles(const std::vector<std::wstring>& stored, const PageFileState& before,
                                             const PageFileState& after)
{
    if (after.allDrivesManaged) {
        return {kAllDrivesManagedEntry};
    }
    // Drives are compared by position, so both states must list them in the same order. One with
    // no counterpart in the earlier state stays marked as changed.
    std::vector<bool> changed(after.drives.size(), true);
    for (std::size_t i = 0; i < after.drives.size() && i < before.drives.size(); ++i) {
        changed[i] = after.drives[i] != before.drives[i];
    }
    std::vector<bool> written(after.drives.size(), false);
    std::vector<std::wstring> list;
    for (const std::wstring& entry : stored) {
        // The entry for all drives must go, since Windows no longer manages every drive at this
        // point. Skipping empty entries also lets ChangedDriveOf read the first character.
        if (entry.empty() || entry[0] == L'?') {
            continue;
        }
        const int drive = ChangedDriveOf(entry, changed, after.drives);
        if (drive < 0) {
            list.push_back(entry);
        } else if (!written[drive]) {
            AppendEntryOf(after.drives[drive], list);
            written[drive] = true;
        }
    }
    // Changed drives that had no stored entry go at the end, for instance a D: that just got its
    // first page file.
    for (std::size_t i = 0; i < after.drives.size(); ++i) {
        if (changed[i] && !written[i]) {
            AppendEntryOf(after.drives[i], list);
        }
    }
    return list;
}
