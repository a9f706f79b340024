// Each program's version resource as Explorer, Task Manager and the elevation prompt read it
// (GetFileVersionInfoW): names of its own, the one version of the build, the shared publisher,
// and the about box's version text agreeing with it. Given --qxmonitor and --qxoptimizer, the
// programs of the build or of an unpacked release.
#include "qx_version.h"
#include "resources/resource.h"
#include "tools/automation/automation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ProgramNames {
    const wchar_t* option;
    const wchar_t* fileDescription;
    const wchar_t* productName;
    const wchar_t* originalFilename;
};

const ProgramNames kPrograms[] = {
    {L"qxmonitor", L"QXMonitor - SSD S.M.A.R.T. monitor", L"QXMonitor", L"QXMonitor.exe"},
    {L"qxoptimizer", L"QXOptimizer - Windows settings for SSDs", L"QXOptimizer", L"QXOptimizer.exe"},
};

std::wstring Wide(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

class VersionResource {
public:
    explicit VersionResource(const std::wstring& file)
    {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) {
            return;
        }
        bytes_.resize(size);
        if (!GetFileVersionInfoW(file.c_str(), 0, size, bytes_.data())) {
            bytes_.clear();
        }
    }

    bool Exists() const { return !bytes_.empty(); }

    std::optional<VS_FIXEDFILEINFO> Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!Exists() || !VerQueryValueW(bytes_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
            return std::nullopt;
        }
        return *static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // The text in the block the resource's first translation names, as a reader looks it up.
    std::optional<std::wstring> Text(const wchar_t* name) const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!Exists() || !VerQueryValueW(bytes_.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
            length < 4) {
            return std::nullopt;
        }
        const WORD* translation = static_cast<const WORD*>(value);
        wchar_t path[128];
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
        if (!VerQueryValueW(bytes_.data(), path, &value, &length) || length == 0) {
            return std::nullopt;
        }
        return std::wstring(static_cast<const wchar_t*>(value));
    }

private:
    std::vector<unsigned char> bytes_;
};

std::wstring ProgramPath(const wchar_t* option)
{
    return ToWindowsPath(CommandLineOption(option));
}

class ProgramVersion : public testing::TestWithParam<ProgramNames> {};

TEST_P(ProgramVersion, NamesTheProgramAndTheBuildsVersion)
{
    const std::wstring file = ProgramPath(GetParam().option);
    ASSERT_FALSE(file.empty()) << "no --" << GetParam().option;
    const VersionResource resource(file);
    ASSERT_TRUE(resource.Exists()) << "no version resource in " << file;

    const std::optional<VS_FIXEDFILEINFO> fixed = resource.Fixed();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(QX_VERSION_MINOR, QX_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, QX_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(resource.Text(L"FileDescription"), std::wstring(GetParam().fileDescription));
    EXPECT_EQ(resource.Text(L"ProductName"), std::wstring(GetParam().productName));
    EXPECT_EQ(resource.Text(L"OriginalFilename"), std::wstring(GetParam().originalFilename));
    EXPECT_EQ(resource.Text(L"FileVersion"), Wide(QX_VERSION_DOTTED));
    EXPECT_EQ(resource.Text(L"ProductVersion"), Wide(QX_VERSION_TEXT));
    EXPECT_EQ(resource.Text(L"CompanyName"), Wide(QX_COMPANY_NAME));
    EXPECT_EQ(resource.Text(L"LegalCopyright"), Wide(QX_LEGAL_COPYRIGHT));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramVersion, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ProgramNames>& info) {
                             return std::string(info.param.productName, info.param.productName +
                                                                          wcslen(info.param.productName));
                         });

// The about box and the report name the version from the string table: it must be the one the
// version resource carries, or the two drift apart with the next release.
TEST(ProgramVersion, TheAboutTextNamesTheSameVersion)
{
    const std::wstring file = ProgramPath(L"qxmonitor");
    ASSERT_FALSE(file.empty());
    const HMODULE program = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << GetLastError();
    wchar_t version[64] = {};
    const int length = LoadStringW(program, IDS_VERSION, version, 64);
    wchar_t about[256] = {};
    LoadStringW(program, IDS_ABOUT_TEXT, about, 256);
    FreeLibrary(program);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::wstring(version), L"Version " + Wide(QX_VERSION_TEXT));
    EXPECT_EQ(std::wstring(about).rfind(L"QXMonitor " + Wide(QX_VERSION_TEXT) + L":", 0), 0u) << about;
}

}  // namespace
