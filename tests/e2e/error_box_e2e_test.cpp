// The error boxes of the polling path as a user meets them: a history whose last row lies ahead
// of the clock makes every poll that logs a change fail with "Clock Broken!", and the timer goes
// on polling inside the open box's own message loop.
#include "tools/automation/monitor_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kUpdateErrorCaption[] = L"QXMonitor Update Error";
constexpr wchar_t kHistoryName[] = L"SIMDRIVE BF 64GB_SIMBF0911A00012345.csv";

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The two header lines and at least one row.
bool HasARow(const fs::path& log)
{
    const std::string text = ReadFile(log);
    return std::count(text.begin(), text.end(), '\n') >= 3;
}

// The last row's year becomes 2099.
void MoveLastRowAhead(const fs::path& log)
{
    std::string text = ReadFile(log);
    const std::size_t rowStart = text.rfind('\n', text.size() - 2) + 1;
    text.replace(rowStart, 4, "2099");
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
}

TEST(MonitorErrorBox, AFailingPollOpensNoBoxOverTheOpenOneAndPollingGoesOn)
{
    MonitorProgram monitor(FreshTestFolder());
    const fs::path log = monitor.Folder() / kHistoryName;
    ASSERT_TRUE(monitor.Start());
    ASSERT_TRUE(WaitUntil([&log] { return HasARow(log); })) << "no row in " << log.string();
    ASSERT_EQ(monitor.Exit(), 0u);
    MoveLastRowAhead(log);
    monitor.SetIni(L"GeneralSetting", L"PollingInterval", L"1");

    ASSERT_TRUE(monitor.Start());
    const auto boxes = [&monitor] { return VisibleWindowsOf(monitor.Running(), L"#32770", kUpdateErrorCaption); };
    ASSERT_TRUE(WaitUntil([&] { return !boxes().empty(); })) << "no error box";
    Sleep(4000);  // four polls, each failing
    const std::vector<HWND> first = boxes();
    ASSERT_EQ(first.size(), 1u) << "a box over the open one";
    EXPECT_THAT(ReadMessageBox(first[0]).text, testing::StartsWith(L"Clock Broken! Current Time = "));

    ASSERT_TRUE(PressButton(first[0], IDOK));
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<HWND> open = boxes();
        return !open.empty() && open[0] != first[0];
    })) << "the polls stopped";
    Sleep(3000);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(monitor.Exit(), 0u) << "the program still answers";
}

}  // namespace
