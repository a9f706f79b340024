// The logon start: the scheduled task's commands, the Run value, which one by Windows version,
// and the menu's toggle with the settings key StartUp.
#include "monitor/command_line_argument.h"
#include "monitor/logon_start.h"
#include "monitor/logon_start_toggle.h"
#include "monitor/settings_file.h"
#include "tests/monitor/memory_profile_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The C runtime's argument parsing (as CommandLineToArgvW), enough to read back a quoted
// argument: blanks separate, quotes group, backslashes escape only before a quote.
std::vector<std::wstring> ParseArguments(const std::wstring& line)
{
    std::vector<std::wstring> arguments;
    std::size_t i = 0;
    // This reads line[at] without a bounds check, so callers test the index against line.size()
    // first, as both loops below do.
    const auto blank = [&line](std::size_t at) { return line[at] == L' ' || line[at] == L'\t'; };
    while (i < line.size()) {
        if (blank(i)) {
            ++i;
            continue;
        }
        std::wstring argument;
        bool quoted = false;
        // Inside quotes a blank belongs to the argument, so only an unquoted blank or the end of
        // the line stops this loop. A quote that is never closed therefore takes in the rest of
        // the line.
        while (i < line.size() && (quoted || !blank(i))) {
            if (line[i] == L'\\') {
                std::size_t backslashes = 0;
                for (; i < line.size() && line[i] == L'\\'; ++i) {
                    ++backslashes;
                }
                const bool beforeQuote = i < line.size() && line[i] == L'"';
                // Before a quote each pair of backslashes stands for one, and an odd one left over
                // makes the quote literal. Three backslashes and a quote give one backslash and a
                // quote character, while two give one backslash and leave the quote to open or
                // close a group. Without a following quote all of them are kept, as in \\server.
                argument.append(beforeQuote ? backslashes / 2 : backslashes, L'\\');
                if (beforeQuote && backslashes % 2 == 1) {
                    argument += L'"';
                    ++i;
                }
            } else if (line[i] == L'"') {
                // The quote switches the mode without adding a character. A bare "" thus ends as
                // an empty argument that is still pushed, which is how an empty argument survives
                // on a command line.
                quoted = !quoted;
                ++i;
            } else {
                argument += line[i++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

TEST(CommandLineArgument, PlainTextStaysAndEverythingElseReadsBackExactly)
{
    EXPECT_EQ(QuoteCommandLineArgument(L"QXMonitor"), L"QXMonitor");
    EXPECT_EQ(QuoteCommandLineArgument(L""), L"\"\"");
    EXPECT_EQ(QuoteCommandLineArgument(L"a b"), L"\"a b\"");
    EXPECT_EQ(QuoteCommandLineArgument(L"say \"hi\""), L"\"say \\\"hi\\\"\"");
    for (const std::wstring text : {L"a b", L"\"C:\\A B\\x.exe\" /Startup", L"ends\\", L"two\\\\\" quotes",
                                    L"\\\\server\\share & more", L"'quoted' text"}) {
        const std::vector<std::wstring> parsed = ParseArguments(L"x " + QuoteCommandLineArgument(text) + L" y");
        // This must be an ASSERT, because the lines below index parsed[1] and parsed[2].
        ASSERT_EQ(parsed.size(), 3u) << QuoteCommandLineArgument(text).size();
        EXPECT_EQ(parsed[1], text);
        EXPECT_EQ(parsed[2], L"y");
    }
}

TEST(LogonStartCommands, TheTaskRunsTheQuotedExecutableAtLogonWithTheHighestPrivileges)
{
    // The executable is quoted twice: once for the command line the task will run, and once more,
    // with the inner quotes escaped, to make that whole text the single /tr argument of schtasks.
    EXPECT_EQ(ScheduledTaskCreateCommand(L"QXMonitor", L"C:\\Tools\\QXMonitor.exe"),
              L"schtasks.exe /Create /tn QXMonitor /tr \"\\\"C:\\Tools\\QXMonitor.exe\\\" /Startup\" "
              L"/sc ONLOGON /RL HIGHEST /F");
    EXPECT_EQ(ScheduledTaskDeleteCommand(L"QXMonitor"), L"schtasks.exe /Delete /tn QXMonitor /F");
    EXPECT_EQ(RunValueData(L"C:\\Program Files\\QX\\QXMonitor.exe"),
              L"\"C:\\Program Files\\QX\\QXMonitor.exe\" /Startup");
}

TEST(LogonStartCommands, NoPathChangesTheOptionsOfTheCommand)
{
    // The last path holds quotes and option text of its own. Unescaped, its first quote would end
    // the /tr argument and the following /sc ONCE would be read as an option.
    for (const std::wstring path :
         {L"C:\\Program Files\\QX\\QXMonitor.exe", L"C:\\Bob's Tools\\QXMonitor.exe",
          L"C:\\R&D\\x & del \\QXMonitor.exe", L"C:\\odd\" /sc ONCE /tr \"evil.exe\\QXMonitor.exe"}) {
        const std::vector<std::wstring> arguments = ParseArguments(ScheduledTaskCreateCommand(L"QXMonitor", path));
        // The whole argument list is compared, so an added, lost or split argument fails as surely
        // as a changed one. The path must come back unaltered between its inner quotes.
        const std::vector<std::wstring> expected = {
            L"schtasks.exe", L"/Create", L"/tn", L"QXMonitor", L"/tr", L"\"" + path + L"\" /Startup",
            L"/sc", L"ONLOGON", L"/RL", L"HIGHEST", L"/F"};
        EXPECT_EQ(arguments, expected);
    }
}

// Stands in for the system: each action becomes a line of text in calls, so no process is started
// and no registry value is touched. Tests compare the lines, which checks the order of the actions
// together with their data.
class RecordingPlatform : public ILogonStartPlatform {
public:
    std::optional<WindowsVersion> Version() override { return version; }
    std::wstring ExecutablePath() override { return L"C:\\My Tools\\QXMonitor.exe"; }
    void RunHidden(const std::wstring& commandLine, std::uint32_t waitMs) override
    {
        calls.push_back(L"run " + commandLine + L" wait " + std::to_wstring(waitMs));
    }
    void SetRunValue(const std::wstring& name, const std::wstring& data) override
    {
        calls.push_back(L"set " + name + L"=" + data);
    }
    void DeleteRunValue(const std::wstring& name) override { calls.push_back(L"delete " + name); }

    // The default takes the scheduled task's branch. Tests assign another version for the Run
    // value, or reset it to act out a version that can't be found.
    std::optional<WindowsVersion> version = WindowsVersion{6, 1, true};
    std::vector<std::wstring> calls;
};

TEST(LogonStart, VistaAndLaterUseTheScheduledTaskAndWaitASecond)
{
    // 6.0 is the lowest version that uses the task, and the server entry shows that the
    // workstation flag has no part in the choice.
    for (const WindowsVersion version : {WindowsVersion{6, 0, true}, WindowsVersion{6, 1, false}}) {
        RecordingPlatform platform;
        platform.version = version;
        EXPECT_TRUE(RegisterLogonStart(L"QXMonitor", platform));
        EXPECT_TRUE(UnregisterLogonStart(L"QXMonitor", platform));
        const std::vector<std::wstring> expected = {
            L"run " + ScheduledTaskCreateCommand(L"QXMonitor", L"C:\\My Tools\\QXMonitor.exe") + L" wait 1000",
            L"run schtasks.exe /Delete /tn QXMonitor /F wait 1000"};
        EXPECT_EQ(platform.calls, expected);
    }
}

TEST(LogonStart, EarlierWindowsUseTheRunValue)
{
    // 5.2 is the highest version here that still uses the Run value, again with a server among the
    // cases.
    for (const WindowsVersion version : {WindowsVersion{5, 0, true}, WindowsVersion{5, 1, true}, WindowsVersion{5, 2, false}}) {
        RecordingPlatform platform;
        platform.version = version;
        EXPECT_TRUE(RegisterLogonStart(L"QXMonitor", platform));
        EXPECT_TRUE(UnregisterLogonStart(L"QXMonitor", platform));
        const std::vector<std::wstring> expected = {L"set QXMonitor=\"C:\\My Tools\\QXMonitor.exe\" /Startup",
                                                    L"delete QXMonitor"};
        EXPECT_EQ(platform.calls, expected);
    }
}

TEST(LogonStart, WithoutAVersionNothingHappensAndTheCallFails)
{
    RecordingPlatform platform;
    platform.version.reset();
    EXPECT_FALSE(RegisterLogonStart(L"QXMonitor", platform));
    EXPECT_FALSE(UnregisterLogonStart(L"QXMonitor", platform));
    EXPECT_TRUE(platform.calls.empty());
}

class LogonStartToggle : public testing::Test {
protected:
    bool Toggle(bool checked)
    {
        // The callback writes the mark into both logs, so its place can be compared with the
        // platform's actions and with the file's writes. Writes() skips these entries because they
        // lack the "write " prefix.
        return ToggleLogonStart(checked, L"QXMonitor", platform, file, [this](bool mark) {
            file.log.push_back(mark ? L"mark on" : L"mark off");
            platform.calls.push_back(mark ? L"mark on" : L"mark off");
        });
    }
    RecordingPlatform platform;
    MemoryProfileFile file;
};

TEST_F(LogonStartToggle, UncheckedRegistersAndRemembers)
{
    // The argument is the state before the click and the result is the state after it, so false
    // gives true. The result doesn't tell whether the registration worked.
    EXPECT_TRUE(Toggle(false));
    ASSERT_EQ(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls[0], L"mark on") << "the mark changes before the registration";
    // rfind with position 0 can match at the start only, which makes this a prefix test. The full
    // command is compared in the LogonStart tests.
    EXPECT_EQ(platform.calls[1].rfind(L"run schtasks.exe /Create", 0), 0u);
    EXPECT_EQ(file.Writes(), std::vector<std::wstring>{L"StartUp=1"});
}

TEST_F(LogonStartToggle, CheckedRemovesAndRemembers)
{
    EXPECT_FALSE(Toggle(true));
    ASSERT_EQ(platform.calls.size(), 2u);
    EXPECT_EQ(platform.calls[0], L"mark off");
    EXPECT_EQ(platform.calls[1], L"run schtasks.exe /Delete /tn QXMonitor /F wait 1000");
    EXPECT_EQ(file.Writes(), std::vector<std::wstring>{L"StartUp=0"});
}

TEST_F(LogonStartToggle, AFailedCallStillMovesTheMarkButLeavesTheKey)
{
    // Without a version both registration and removal fail before any action, so calls holds
    // nothing but the two marks. The key keeps its old value, although the mark has moved.
    platform.version.reset();
    EXPECT_TRUE(Toggle(false));
    EXPECT_FALSE(Toggle(true));
    EXPECT_EQ(platform.calls, (std::vector<std::wstring>{L"mark on", L"mark off"}));
    EXPECT_TRUE(file.Writes().empty());
}

}  // namespace
