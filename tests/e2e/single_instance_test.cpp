// A second copy of a program finds the first one's named mutex, says so and ends.
#include "tools/automation/automation.h"
#include "tools/automation/named_mutex.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct ProgramCase {
    const char* label;
    const wchar_t* option;  // the command-line option that names the built program
    const wchar_t* mutex;
    const wchar_t* caption;
};

const ProgramCase kPrograms[] = {
    {"QXMonitor", L"qxmonitor", L"QXMonitor", L"QXMonitor"},
    {"QXOptimizer", L"qxoptimizer", L"QXOptimizer", L"QXOptimizer"},
};

// "Already Opened!" in the default dialog font covers some hundred dark pixels.
constexpr size_t kTextPixelsAtLeast = 30;

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.label;
}

class SecondCopy : public testing::TestWithParam<ProgramCase> {};

TEST_P(SecondCopy, ShowsAlreadyOpenedAndEndsOnOk)
{
    const ProgramCase& program = GetParam();
    const std::filesystem::path folder = FreshTestFolder();
    const std::filesystem::path exe = CopyProgram(program.option, folder);
    HeldMutex first_copy(program.mutex);
    ASSERT_TRUE(first_copy.IsNew()) << "another process holds the mutex";

    Process second = Launch(exe);
    const HWND box = WaitForMessageBox(second, program.caption);
    ASSERT_NE(box, nullptr) << "no box; exit code " << second.WaitForExit().value_or(~0u);
    const MessageBoxContents contents = ReadMessageBox(box);
    EXPECT_EQ(contents.text, L"Already Opened!");
    EXPECT_TRUE(contents.system_modal);
    ASSERT_EQ(contents.buttons.size(), 1u);
    EXPECT_EQ(contents.buttons[0].id, IDOK);
    const Screenshot text = CaptureWindow(GetDlgItem(box, kMessageBoxTextId));
    EXPECT_GT(CountPixels(text, IsDark), kTextPixelsAtLeast) << "the box's text is not drawn";
    EXPECT_TRUE(SaveBmp(CaptureWindow(box), folder / L"already_opened.bmp"));

    EXPECT_FALSE(second.HasExited()) << "the program must wait for the answer";
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(second.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, SecondCopy, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.label; });

TEST(FirstCopy, MonitorShowsNoAlreadyOpenedBox)
{
    // Without drives the first copy goes on to say "No Suitable Drive!", which is its next check.
    const std::filesystem::path exe = CopyProgram(L"qxmonitor", FreshTestFolder());
    Process monitor = Launch(exe);
    const HWND box = WaitForMessageBox(monitor, nullptr);
    if (box != nullptr) {
        EXPECT_EQ(ReadMessageBox(box).text, L"No Suitable Drive!");
        PressButton(box, IDOK);
    }
    EXPECT_EQ(monitor.WaitForExit(), 0u);
}

// The automation's promise that nothing hangs: a program that does not end in time is killed and
// the test fails. A second monitor waiting on its box stands in for a hung program.
TEST(Automation, WaitForExitKillsAProgramThatDoesNotEnd)
{
    const std::filesystem::path exe = CopyProgram(L"qxmonitor", FreshTestFolder());
    HeldMutex first_copy(L"QXMonitor");
    ASSERT_TRUE(first_copy.IsNew());
    Process stuck = Launch(exe);
    ASSERT_NE(WaitForMessageBox(stuck, L"QXMonitor"), nullptr);

    std::optional<DWORD> code = 0u;
    EXPECT_NONFATAL_FAILURE(code = stuck.WaitForExit(100), "killed");
    EXPECT_FALSE(code.has_value());
    EXPECT_TRUE(stuck.HasExited());
}

// Later tests post the presses that open modal boxes; a posted press is a press all the same.
TEST(Automation, PostedButtonPressAnswersABox)
{
    const std::filesystem::path exe = CopyProgram(L"qxmonitor", FreshTestFolder());
    HeldMutex first_copy(L"QXMonitor");
    ASSERT_TRUE(first_copy.IsNew());
    Process second = Launch(exe);
    const HWND box = WaitForMessageBox(second, L"QXMonitor");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(PostButtonPress(box, IDOK));
    EXPECT_EQ(second.WaitForExit(), 0u);
}

}  // namespace
