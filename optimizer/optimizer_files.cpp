/*
 * Builds the full paths of the optimiser's files from the program's folder or, when one is set,
 * the test folder.
 */
#include "optimizer/optimizer_files.h"

#include "util/exe_directory.h"

namespace {

// Only the pointer is kept and it is read at each call, so the string must outlive its use.
const std::wstring* g_testFolder = nullptr;

#ifdef _WIN32
constexpr wchar_t kSeparator = L'\\';
#else
constexpr wchar_t kSeparator = L'/';
#endif

}  // namespace

std::wstring OptimizerFolder()
{
    return g_testFolder != nullptr ? *g_testFolder : GetExeDirectory();
}

std::wstring OptimizerFilePath(const std::wstring& name)
{
    const std::wstring folder = OptimizerFolder();
    if (folder.empty()) {
        return name;  // no folder known: the working directory, as a last resort
    }
    return folder + kSeparator + name;
}

void SetOptimizerFolderForTesting(const std::wstring* folder)
{
    g_testFolder = folder;
}
