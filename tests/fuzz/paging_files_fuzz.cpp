// "PagingFiles" entries and typed page file sizes: any text parses without a fault, a rebuild
// without changes keeps the stored list, and a rebuild keeps every entry of an unchanged drive.
#include "optimizer/decimal_number.h"
#include "optimizer/page_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Turns the input into a list of page file entries, parses them into a state of drives C: and D:,
// and checks what rebuilding the list gives back. The state before is rebuilt against itself
// first, then against a copy in which only D: has changed. A list with an entry starting with '?'
// ends early, with a check on the entry count alone.
std::vector<std::wstring> Entries(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::wstring> entries(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            entries.emplace_back();
        } else if (data[i] != 0) {
            // Bytes from 0xF0 up become characters from U+FF10 on, so 0xF5 gives U+FF15, a
            // full-width 5 that is not an ASCII digit.
            entries.back().push_back(static_cast<wchar_t>(data[i] >= 0xF0 ? 0xFF10 + (data[i] & 0x0F) : data[i]));
        }
    }
    std::vector<std::wstring> nonEmpty;
    for (std::wstring& entry : entries) {
        if (!entry.empty()) {
            nonEmpty.push_back(std::move(entry));
        }
    }
    return nonEmpty;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::wstring> stored = Entries(data, size);
    PageFileState before{false, {PageFileDrive{L"C:\\"}, PageFileDrive{L"D:\\"}}};
    for (const std::wstring& entry : stored) {
        // The result is ignored: this call only has to return for any text.
        std::int32_t number = 0;
        ParseDecimalInt32(entry, number);
        if (entry[0] == L'?') {
            before.allDrivesManaged = true;  // as box 1003 shows it
        }
        for (PageFileDrive& drive : before.drives) {
            if (drive.root[0] == entry[0]) {
                ParsePagingFileEntry(drive, entry);
            }
        }
    }
    if (before.allDrivesManaged) {
        return RebuildPagingFiles(stored, before, before).size() == 1 ? 0 : (std::abort(), 0);
    }
    // Equal states must return the same texts in the same order, including entries for drives that
    // the state does not list.
    if (RebuildPagingFiles(stored, before, before) != stored) {
        std::abort();
    }
    PageFileState after = before;
    // Switching between None and SystemManaged makes D: differ from before whatever mode was
    // parsed.
    after.drives[1].mode = after.drives[1].mode == PageFileMode::None ? PageFileMode::SystemManaged : PageFileMode::None;
    const std::vector<std::wstring> rebuilt = RebuildPagingFiles(stored, before, after);
    for (const std::wstring& entry : stored) {
        const bool ofD = entry[0] == L'D' || entry[0] == L'd';
        bool kept = false;
        for (const std::wstring& text : rebuilt) {
            kept = kept || text == entry;
        }
        if (!ofD && !kept) {
            std::abort();
        }
    }
    return 0;
}
