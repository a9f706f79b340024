// "スタートアップ" of the running monitor: the scheduled task through schtasks.exe on Windows 7
// (a recording stand-in beside the program shows the exact command and plays its exit codes),
// the current user's Run value on Windows XP (the prefix's real registry).
#include "resources/resource.h"
#include "tools/automation/monitor_program.h"
#include "util/text_convert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks what choosing the start-up item of the running monitor leaves behind outside the program.
// Each test sets the Windows version first and constructs a MonitorProgram, then starts it, picks
// the menu item and waits for the StartUp key to change before looking at the result. Under win7
// the result is the record that the schtasks.exe copied into the monitor's folder writes, which
// ReadCalls turns into SchtasksCall entries; under winxp it is the registry value that RunValue
// reads. The copy has to be in place before Start.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Blanks, a single quote and "&" in the program's path: none may change the command.
fs::path FolderWithAwkwardName()
{
    return FreshTestFolder() / L"Q X & Bob's";
}

// One recorded call in two forms: the raw command line, which shows the quoting, and the arguments
// it parses into, which show that the quoting works.
struct SchtasksCall {
    std::wstring line;
    std::vector<std::wstring> arguments;
};

std::wstring FromUtf8(const std::string& text)
{
    // The first call only measures, the second fills a string of exactly that length. The size is
    // passed explicitly, so no terminator is counted; an empty text gives length 0 and an empty
    // result.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::vector<SchtasksCall> ReadCalls(const fs::path& folder)
{
    // Binary keeps the bytes as recorded. A record that does not exist yet gives an empty list,
    // not an error.
    std::ifstream file(folder / L"schtasks_calls.txt", std::ios::binary);
    std::vector<SchtasksCall> calls;
    std::string line;
    SchtasksCall call;
    while (std::getline(file, line)) {
        // The prefix is cut off by its length: "line " is 5 characters and "arg " is 4, so "arg
        // /F" yields "/F". Blanks inside the rest are kept.
        if (line.rfind("line ", 0) == 0) {
            call.line = FromUtf8(line.substr(5));
        } else if (line.rfind("arg ", 0) == 0) {
            call.arguments.push_back(FromUtf8(line.substr(4)));
        } else if (line == "end") {
            // A call counts only once its "end" line is read. The reset keeps its arguments from
            // running into the next call's.
            calls.push_back(call);
            call = SchtasksCall{};
        }
    }
    return calls;
}

class MonitorLogonStart : public testing::Test {
protected:
    std::wstring StartUp(MonitorProgram& monitor) { return monitor.IniText(L"GeneralSetting", L"StartUp"); }
};

TEST_F(MonitorLogonStart, Windows7RegistersAndRemovesTheTaskWithTheQuotedPath)
{
    const ScopedWindowsVersion version(L"win7");
    MonitorProgram monitor(FolderWithAwkwardName());
    fs::copy_file(fs::path(ToWindowsPath(CommandLineOption(L"schtasks"))), monitor.Folder() / L"schtasks.exe");
    ASSERT_TRUE(monitor.Start());
    const std::wstring exe = monitor.Exe().wstring();

    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kStartUp));
    // The menu choice is handled in another process, so the test polls the key. The record is then
    // read once without waiting, which relies on the call being finished by the time the key
    // changes.
    ASSERT_TRUE(WaitUntil([&] { return StartUp(monitor) == L"1"; })) << ToNarrow(StartUp(monitor));
    std::vector<SchtasksCall> calls = ReadCalls(monitor.Folder());
    ASSERT_EQ(calls.size(), 1u);
    // Two levels of quotes: the outer pair keeps path and switch together as the one value of /tr,
    // and the escaped inner pair stays in the task's command around the path.
    EXPECT_EQ(calls[0].line, L"schtasks.exe /Create /tn QXMonitor /tr \"\\\"" + exe +
                                 L"\\\" /Startup\" /sc ONLOGON /RL HIGHEST /F");
    // The same line after parsing: 11 arguments, with the blanks, quote and "&" of the path all
    // inside the sixth.
    const std::vector<std::wstring> arguments = {
        L"schtasks.exe", L"/Create", L"/tn", L"QXMonitor", L"/tr", L"\"" + exe + L"\" /Startup",
        L"/sc", L"ONLOGON", L"/RL", L"HIGHEST", L"/F"};
    EXPECT_EQ(calls[0].arguments, arguments);

    // A failing schtasks goes unnoticed: the mark and the key follow the choice all the same.
    std::ofstream(monitor.Folder() / L"schtasks_exit_code.txt") << "1";
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kStartUp));
    ASSERT_TRUE(WaitUntil([&] { return StartUp(monitor) == L"0"; })) << ToNarrow(StartUp(monitor));
    calls = ReadCalls(monitor.Folder());
    // The record is appended to, so the first call is still there and the new one is at index 1.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].line, L"schtasks.exe /Delete /tn QXMonitor /F");
    EXPECT_EQ(monitor.Exit(), 0u);
}

TEST_F(MonitorLogonStart, AStartWithStartUpSetShowsTheMarkSoTheChoiceRemoves)
{
    const ScopedWindowsVersion version(L"win7");
    MonitorProgram monitor(FreshTestFolder());
    fs::copy_file(fs::path(ToWindowsPath(CommandLineOption(L"schtasks"))), monitor.Folder() / L"schtasks.exe");
    // Written before Start, so the monitor already finds the key at 1 when it comes up.
    monitor.SetIni(L"GeneralSetting", L"StartUp", L"1");
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kStartUp));
    ASSERT_TRUE(WaitUntil([&] { return StartUp(monitor) == L"0"; }));
    const std::vector<SchtasksCall> calls = ReadCalls(monitor.Folder());
    ASSERT_EQ(calls.size(), 1u);
    // A monitor that ignored the key at its start would send /Create here.
    EXPECT_EQ(calls[0].line, L"schtasks.exe /Delete /tn QXMonitor /F");
    EXPECT_EQ(monitor.Exit(), 0u);
}

// Gives nullopt when the Run key cannot be opened, the value is missing or too long for the
// buffer, or its type is not REG_SZ.
std::optional<std::wstring> RunValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t data[1024] = {};
    // The size is in bytes and leaves out the last character: 2048 - 2 = 2046. That character
    // stays zero, so the string ends even if the stored data has no terminator.
    DWORD size = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, L"QXMonitor", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        return std::nullopt;
    }
    return std::wstring(data);
}

TEST_F(MonitorLogonStart, WindowsXpSetsAndDeletesTheRunValue)
{
    const ScopedWindowsVersion version(L"winxp");
    MonitorProgram monitor(FolderWithAwkwardName());
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kStartUp));
    ASSERT_TRUE(WaitUntil([&] { return StartUp(monitor) == L"1"; }));
    // The path is in quotes because it contains blanks; the switch stands outside them. A missing
    // value compares unequal to any string, so it fails here too.
    EXPECT_EQ(RunValue(), L"\"" + monitor.Exe().wstring() + L"\" /Startup");
    ASSERT_TRUE(monitor.ChooseFromMenu(MenuItem::kStartUp));
    ASSERT_TRUE(WaitUntil([&] { return StartUp(monitor) == L"0"; }));
    EXPECT_EQ(RunValue(), std::nullopt);
    EXPECT_EQ(monitor.Exit(), 0u);
}

}  // namespace
