#include "optimizer/temp_folder_check.h"

#include "util/platform_seam.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// "%" twice with a name between: what Expand leaves of a variable it did not know.
bool HoldsVariable(const std::wstring& text)
{
    const std::size_t open = text.find(L'%');
    if (open == std::wstring::npos) {
        return false;
    }
    const std::size_t close = text.find(L'%', open + 1);
    return close != std::wstring::npos && close > open + 1;
}

}  // namespace

std::wstring ParentFolder(const std::wstring& path)
{
    std::size_t end = path.size();
    while (end > 0 && IsSeparator(path[end - 1])) {
        --end;
    }
    std::size_t cut = end;
    while (cut > 0 && !IsSeparator(path[cut - 1])) {
        --cut;
    }
    if (cut == 0) {
        return std::wstring();
    }
    // Keep the separator of a drive's root ("C:\") and of a share's start ("\\").
    std::size_t keep = cut;
    while (keep > 0 && IsSeparator(path[keep - 1])) {
        --keep;
    }
    if (keep == 0 || (keep == 2 && path[1] == L':')) {
        return path.substr(0, cut);
    }
    return path.substr(0, keep);
}

TempFolderProblem CheckTempFolder(const std::wstring& text, IFolderAccess& access)
{
    const std::wstring path = access.Expand(text);
    if (HoldsVariable(path)) {
        return TempFolderProblem::kUnknownVariable;
    }
    if (access.Exists(path)) {
        if (!access.IsFolder(path)) {
            return TempFolderProblem::kNotAFolder;
        }
        return access.CanWriteIn(path) ? TempFolderProblem::kNone : TempFolderProblem::kNotWritable;
    }
    // Bounded by the path's length: every step takes at least one character off.
    for (std::wstring above = ParentFolder(path); !above.empty(); above = ParentFolder(above)) {
        if (access.Exists(above)) {
            if (!access.IsFolder(above)) {
                return TempFolderProblem::kNotAFolder;
            }
            return access.CanWriteIn(above) ? TempFolderProblem::kNone : TempFolderProblem::kCannotCreate;
        }
    }
    return TempFolderProblem::kNoDrive;
}

namespace {

PlatformSeam<IFolderAccess> g_folderAccess(&PlatformFolderAccess);

}  // namespace

IFolderAccess& FolderAccess()
{
    return g_folderAccess.Get();
}

void SetFolderAccessForTesting(IFolderAccess* access)
{
    g_folderAccess.Use(access);
}
