/*
 * Compares GetExeDirectory with the path Windows reports for the running module, and checks that
 * GetSystemErrorText gives text without line breaks for a known code and nothing for an unknown
 * one.
 */
#include "util/exe_directory.h"
#include "util/system_error_text.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(ExeDirectory, IsTheModuleFolderWithoutTrailingBackslash)
{
    wchar_t module[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    const std::wstring path(module);
    const std::wstring directory = GetExeDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), L'\\');
    EXPECT_EQ(path.substr(0, directory.size() + 1), directory + L"\\");
    // No backslash after the folder means that only the file name follows, so a parent folder
    // would not pass.
    EXPECT_EQ(path.find(L'\\', directory.size() + 1), std::wstring::npos);
}

TEST(SystemErrorText, KnownCodeHasOneLineOfText)
{
    const std::wstring text = GetSystemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
    EXPECT_EQ(text.find(L'\r'), std::wstring::npos);
}

TEST(SystemErrorText, UnknownCodeIsEmpty)
{
    EXPECT_EQ(GetSystemErrorText(0x2FFFFFFF), L"");
}

}  // namespace
