// Natively the TEMP check asks the real folders; no environment reference is expanded.
#include "optimizer/temp_folder_check.h"

#include "util/text_convert.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

std::filesystem::path Native(const std::wstring& path)
{
    return std::filesystem::path(ToNarrow(path));
}

class PosixFolderAccess : public IFolderAccess {
public:
    std::wstring Expand(const std::wstring& text) override { return text; }
    bool Exists(const std::wstring& path) override
    {
        std::error_code ignored;
        // With an error_code a failed query, such as one refused by permissions, gives false where
        // the other overload would throw.
        return std::filesystem::exists(Native(path), ignored);
    }
    bool IsFolder(const std::wstring& path) override
    {
        std::error_code ignored;
        return std::filesystem::is_directory(Native(path), ignored);
    }
    // Adding an entry to a folder takes both write and search permission, so both are asked
    // together; no file is made.
    bool CanWriteIn(const std::wstring& folder) override { return access(Native(folder).c_str(), W_OK | X_OK) == 0; }
    bool Create(const std::wstring& path) override
    {
        std::error_code ignored;
        // The result is passed over because it is also false when the folder was already there;
        // IsFolder decides.
        std::filesystem::create_directories(Native(path), ignored);
        return IsFolder(path);
    }
};

}  // namespace

IFolderAccess& PlatformFolderAccess()
{
    static PosixFolderAccess access;
    return access;
}
