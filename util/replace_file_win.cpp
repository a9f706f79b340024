/*
 * Writes a temporary file beside the target, flushes it if asked, closes it and moves it over the
 * target. A failure is reported with the system's message, and a temporary already created is
 * deleted.
 */
#include "util/replace_file.h"

#include "util/scoped_handle_win.h"
#include "util/system_error_text.h"
#include "util/text_convert.h"

#include <windows.h>

namespace {

std::string Failure(const char* what, DWORD code)
{
    return std::string(what) + ": " + ToNarrow(GetSystemErrorText(code));
}

}  // namespace

bool ReplaceFileWhole(const std::wstring& path, const std::string& bytes, std::string& error, FileFlush flush)
{
    const std::wstring temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    {
        // Share mode 0 keeps other openers out while the text is incomplete. The enclosing block
        // closes the handle before MoveFileExW, which would fail on a file still open this way.
        ScopedFileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            error = Failure("cannot be created", GetLastError());
            return false;
        }
        DWORD written = 0;
        const bool whole = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                           written == bytes.size() && (flush == FileFlush::kUnflushed || FlushFileBuffers(file.Get()));
        if (!whole) {
            // The error code is read before the clean-up calls, which may change it; the handle is
            // then closed first, since DeleteFileW fails while it is open.
            error = Failure("cannot be written", GetLastError());
            file.Reset();
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    const DWORD through = flush == FileFlush::kFlushed ? MOVEFILE_WRITE_THROUGH : 0;
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | through)) {
        error = Failure("cannot be moved into place", GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
