// The automation's own promises that the program tests rely on without showing them.
#include "tools/automation/automation.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Asks the system for its folder, so the tests depend on no fixed drive or folder name.
std::filesystem::path SystemProgram(const wchar_t* name)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    return std::filesystem::path(system) / name;
}

TEST(ToWindowsPath, NamesTheBuiltProgramAsAFileWineCanOpen)
{
    const std::wstring path = ToWindowsPath(CommandLineOption(L"qxmonitor"));
    // Has to come first, as the next line reads the second character.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[1], L':');
    EXPECT_EQ(path.find(L'/'), std::wstring::npos);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so the test stops
    // here before that bit is looked at.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(ToWindowsPath, LeavesWindowsPathsAlone)
{
    EXPECT_EQ(ToWindowsPath(L"C:\\windows\\notepad.exe"), L"C:\\windows\\notepad.exe");
    EXPECT_EQ(ToWindowsPath(L"\\\\server\\share"), L"\\\\server\\share");
}

TEST(CommandLineOption, MissingOptionIsEmpty)
{
    // A missing option is no error in itself. A caller that cannot do without it has to check for
    // the empty string.
    EXPECT_EQ(CommandLineOption(L"no_such_option"), L"");
}

TEST(FreshTestFolder, IsEmptyEachTime)
{
    const std::filesystem::path folder = FreshTestFolder();
    ASSERT_FALSE(folder.empty());
    // The unnamed stream closes the file at the end of this statement, so it is not held open when
    // the folder is emptied.
    std::ofstream(folder / L"left_over.txt") << "x";
    // A second call in the same test gives the same folder and deletes what the first part of the
    // test put there.
    const std::filesystem::path again = FreshTestFolder();
    EXPECT_EQ(again, folder);
    EXPECT_TRUE(std::filesystem::is_empty(again));
}

// cmd reports through its exit code what it saw: the variables and the current folder.
TEST(Launch, PassesEnvironmentAndWorkingDirectory)
{
    const std::filesystem::path folder = FreshTestFolder();
    std::ofstream(folder / L"marker.txt") << "x";
    // Sets the variable in this process, from which the child would inherit it. The option below
    // spells the name in lower case and must still replace it, since Windows ignores case in
    // variable names.
    SetEnvironmentVariableW(L"QX_E2E_PROBE", L"inherited");
    LaunchOptions options;
    options.environment = {{L"QX_SIMULATION_DIR", folder.wstring()}, {L"qx_e2e_probe", L"replaced"}};
    options.working_directory = folder;
    // The three conditions are nested, so exit 7 runs only if all hold. The marker has no path and
    // is found only if cmd started in the folder.
    options.arguments = L"/c if \"%QX_SIMULATION_DIR%\"==\"" + folder.wstring() +
                        L"\" if \"%QX_E2E_PROBE%\"==\"replaced\" if exist marker.txt exit 7";
    Process cmd = Launch(SystemProgram(L"cmd.exe"), options);
    EXPECT_EQ(cmd.WaitForExit(), 7u);
}

TEST(Launch, ReportsAProgramThatCannotStart)
{
    // Launch reports the failure itself as a non-fatal one, which the macro catches and expects.
    // The optional lets the Process be made inside the macro and examined after it.
    std::optional<Process> missing;
    EXPECT_NONFATAL_FAILURE(missing.emplace(Launch(FreshTestFolder() / L"missing.exe")), "cannot start");
    EXPECT_FALSE(missing->IsValid());
}

// Wine's Notepad stands in for a program with a window and a control: found by its class, its
// edit control read from outside, and killed when the test lets go of it.
TEST(WaitForWindow, FindsAProgramsWindowAndReadsItsControl)
{
    const std::filesystem::path folder = FreshTestFolder();
    // Binary mode keeps the line break as written. Text mode would turn its \n into \r\n and so
    // double the carriage return.
    std::ofstream(folder / L"note.txt", std::ios::binary) << "first line\r\nsecond line";
    LaunchOptions options;
    options.arguments = L"note.txt";
    options.working_directory = folder;
    Process notepad = Launch(SystemProgram(L"notepad.exe"), options);
    const HWND window = WaitForWindow(notepad, L"Notepad", nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(ReadText(window).find(L"note"), std::wstring::npos) << ReadText(window);
    EXPECT_EQ(ReadText(FindWindowExW(window, nullptr, L"Edit", nullptr)), L"first line\r\nsecond line");
    // A window that does not appear ends the wait with null, even while the program is still
    // running.
    EXPECT_EQ(WaitForWindow(notepad, L"NoSuchClass", nullptr, 100), nullptr);
}

TEST(Clipboard, TextReadsBackUnchanged)
{
    // The Japanese characters would be lost on a detour through a narrow code page without them.
    const std::wstring text = L"Drive #0 \u65e5\u672c\u8a9e\r\nline 2";
    ASSERT_TRUE(WriteClipboardText(text));
    EXPECT_EQ(ReadClipboardText(), text);
}

TEST(Screenshot, HasTheRegionsSize)
{
    // Right and bottom lie outside the region: 73 - 10 = 63 wide and 68 - 20 = 48 high.
    const Screenshot shot = CaptureScreen(RECT{10, 20, 73, 68});
    EXPECT_EQ(shot.width, 63);
    EXPECT_EQ(shot.height, 48);
    EXPECT_EQ(shot.pixels.size(), 63u * 48u);
}

// Rows of 3 pixels take 9 bytes and are padded to 12; top-down, blue-green-red.
TEST(Screenshot, BmpFileHoldsThePixelsRowByRow)
{
    const Screenshot shot{3, 2, {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000001}};
    const std::filesystem::path file = FreshTestFolder() / L"pixels.bmp";
    ASSERT_TRUE(SaveBmp(shot, file));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 14 bytes of file header and 40 of info header make 54. Two rows of 12 bytes bring the file
    // to 78.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Numbers are stored low byte first, so 78 is 4E 00 00 00. The explicit length is needed
    // because a string made from a bare literal would end at the first zero byte.
    EXPECT_EQ(bytes.substr(2, 4), std::string("\x4E\0\0\0", 4));   // file size 78
    EXPECT_EQ(bytes.substr(10, 4), std::string("\x36\0\0\0", 4));  // pixels at 54
    EXPECT_EQ(bytes.substr(22, 4), std::string("\xFE\xFF\xFF\xFF", 4));  // height -2: top-down
    EXPECT_EQ(bytes.substr(28, 2), std::string("\x18\0", 2));         // 24 bits
    // The pixel 0x112233 becomes 33 22 11, and three zero bytes pad the row.
    EXPECT_EQ(bytes.substr(54, 12), std::string("\x33\x22\x11\x66\x55\x44\x99\x88\x77\0\0\0", 12));
    EXPECT_EQ(bytes.substr(66, 12), std::string("\xCC\xBB\xAA\xFF\xEE\xDD\x01\0\0\0\0\0", 12));
}

}  // namespace
