/*
 * Turns the apply's log time stamp into a file name and lets the caller's exists decide which
 * candidate is free.
 */
#include "optimizer/undo_file_name.h"

#include "optimizer/optimizer_log.h"
#include "util/text_convert.h"

namespace {

// The log's time stamp with the characters a file name cannot hold replaced.
std::wstring FileNameStamp(const boost::posix_time::ptime& time)
{
    std::wstring stamp = ToWide(FormatLogTimeStamp(time));
    for (wchar_t& c : stamp) {
        if (c == L':') {
            c = L'-';
        } else if (c == L' ') {
            c = L'_';
        }
    }
    return stamp;
}

}  // namespace

std::wstring UndoFileName(const boost::posix_time::ptime& time, const std::function<bool(const std::wstring&)>& exists)
{
    const std::wstring base = L"QXOptimizer_undo_" + FileNameStamp(time);
    std::wstring name = base + L".reg";
    // Each retry starts again from base, so a second clash gives "_3", not "_2_3"; the loop ends
    // only once exists returns false.
    for (int n = 2; exists(name); ++n) {
        name = base + L"_" + std::to_wstring(n) + L".reg";
    }
    return name;
}
