/*
 * Checks the verdict on a folder typed in for temporary files, and the helper that steps up to a
 * parent folder, against a fake file system, without creating anything.
 */
#include "folder_access_fake.h"
#include "optimizer/temp_folder_check.h"

#include <gtest/gtest.h>

namespace {

TEST(TempFolderCheck, ExistingWritableOrCreatableFoldersOnly)
{
    FakeFolderAccess folders;
    folders.AddFolder(L"C:\\users\\me\\Temp");
    // The false marks a folder that exists but takes no new files or folders.
    folders.AddFolder(L"C:\\locked", false);
    folders.AddFolder(L"D:\\ro", false);
    folders.AddFile(L"C:\\file.txt");
    struct Case {
        const wchar_t* text;
        TempFolderProblem problem;
    };
    // An existing folder is judged itself, a missing one by its nearest existing ancestor:
    // C:\locked is not writable, while D:\ro\Temp cannot be created because D:\ro refuses it.
    const Case cases[] = {
        {L"C:\\users\\me\\Temp", TempFolderProblem::kNone},
        {L"%USERPROFILE%\\Temp", TempFolderProblem::kNone},
        {L"%SystemRoot%\\TEMP", TempFolderProblem::kNone},     // made when applied: C:\ takes it
        {L"D:\\new\\deeper\\Temp\\", TempFolderProblem::kNone},  // the nearest existing folder takes folders
        {L"R:\\TEMP", TempFolderProblem::kNoDrive},
        {L"R:\\", TempFolderProblem::kNoDrive},
        {L"%NOSUCHVARIABLE%\\Temp", TempFolderProblem::kUnknownVariable},
        {L"C:\\file.txt", TempFolderProblem::kNotAFolder},
        {L"C:\\file.txt\\Temp", TempFolderProblem::kNotAFolder},
        {L"C:\\locked", TempFolderProblem::kNotWritable},
        {L"D:\\ro\\Temp", TempFolderProblem::kCannotCreate},
        {L"Temp", TempFolderProblem::kNoDrive},  // relative: nothing to stand on
        {L"100%", TempFolderProblem::kNoDrive},  // one "%" is no variable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckTempFolder(c.text, folders), c.problem) << std::string(c.text, c.text + std::wcslen(c.text));
    }
    EXPECT_TRUE(folders.Created().empty()) << "checking makes nothing";
}

TEST(TempFolderCheck, ParentFolderStopsAtTheRoot)
{
    EXPECT_EQ(ParentFolder(L"C:\\a\\b"), L"C:\\a");
    // Trailing separators are dropped before the last part is cut off.
    EXPECT_EQ(ParentFolder(L"C:\\a\\b\\\\"), L"C:\\a");
    EXPECT_EQ(ParentFolder(L"C:\\a"), L"C:\\");
    // A root has no parent, and the empty result gives a walk upwards its end.
    EXPECT_EQ(ParentFolder(L"C:\\"), L"");
    EXPECT_EQ(ParentFolder(L"\\\\server\\share"), L"\\\\server");
    EXPECT_EQ(ParentFolder(L""), L"");
}

}  // namespace
