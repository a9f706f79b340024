#pragma once
// Whether a folder typed or chosen for TEMP or TMP can be one: it exists and takes files, or the
// nearest folder above it that exists takes new folders. Decided here; the file system is asked
// through IFolderAccess (temp_folder_access_win.cpp, and natively the real folders).
#include <string>

class IFolderAccess {
public:
    virtual ~IFolderAccess() = default;
    // Environment references (%USERPROFILE%) replaced as this process sees them; one the process
    // does not know stays as written.
    virtual std::wstring Expand(const std::wstring& text) = 0;
    virtual bool Exists(const std::wstring& path) = 0;
    virtual bool IsFolder(const std::wstring& path) = 0;
    // A file can be made in the folder (made and removed again at once).
    virtual bool CanWriteIn(const std::wstring& folder) = 0;
    // Makes the folder and every missing folder above it; true when it exists afterwards.
    virtual bool Create(const std::wstring& path) = 0;
};

IFolderAccess& FolderAccess();
// The system's own (temp_folder_access_win.cpp, temp_folder_access_posix.cpp).
IFolderAccess& PlatformFolderAccess();
// Tests put their own in place (nullptr restores the system's). Not owned.
void SetFolderAccessForTesting(IFolderAccess* access);

enum class TempFolderProblem {
    kNone,
    kUnknownVariable,  // a %NAME% the environment does not know
    kNoDrive,          // nothing of the path exists, not even its drive or share
    kNotAFolder,       // the path, or the nearest part of it that exists, is a file
    kCannotCreate,     // the folder above it refuses new folders
    kNotWritable,      // the folder exists but takes no files
};

TempFolderProblem CheckTempFolder(const std::wstring& text, IFolderAccess& access);

// The folder above the path ("C:\a\b" gives "C:\a", "C:\a" gives "C:\"); empty at the top.
std::wstring ParentFolder(const std::wstring& path);
