// The monitor's start-up checks, run as a whole program: without a drive it can monitor it says
// "No Suitable Drive!" and ends on OK, before any window or notification icon of its own; with
// one it goes on to its main window.
#include "tools/automation/automation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kSimulationVariable[] = L"QX_SIMULATION_DIR";
constexpr wchar_t kMainWindowClass[] = L"QXMONITOR";
// Bounds the waits for windows that must not appear, so a passing check does not sit through a
// longer default wait.
constexpr DWORD kNoWindowWaitMs = 1000;

// A folder of simulated drives beside the program, holding the named shipped descriptions.
fs::path SimulationWith(const fs::path& folder, std::initializer_list<const wchar_t*> drives)
{
    // The option's text goes through ToWindowsPath before it is used as a path, as it does for the
    // program and runs options.
    const fs::path shipped = fs::path(ToWindowsPath(CommandLineOption(L"sim")));
    const fs::path simulation = folder / L"sim";
    fs::create_directories(simulation);
    for (const wchar_t* drive : drives) {
        // This overload throws when a description is missing or already copied, so a wrong drive
        // name ends the test instead of leaving the folder short of a drive.
        fs::copy_file(shipped / drive, simulation / drive);
    }
    return simulation;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, not the
// calling test, so callers make it their last step.
void ExpectNoSuitableDriveAndExitOnOk(Process& monitor)
{
    const HWND box = WaitForMessageBox(monitor, L"QXMonitor");
    // The streamed message is evaluated only on failure, so WaitForExit does not run while the box
    // is up. ~0u stands for a program that gave no exit code.
    ASSERT_NE(box, nullptr) << "no box; exit code " << monitor.WaitForExit().value_or(~0u);
    const MessageBoxContents contents = ReadMessageBox(box);
    EXPECT_EQ(contents.text, L"No Suitable Drive!");
    EXPECT_TRUE(contents.system_modal);
    ASSERT_EQ(contents.buttons.size(), 1u);
    EXPECT_EQ(contents.buttons[0].id, IDOK);
    // Looked for while the box is still unanswered: after OK the program ends, and a missing main
    // window would prove nothing.
    EXPECT_EQ(WaitForWindow(monitor, kMainWindowClass, nullptr, kNoWindowWaitMs), nullptr)
        << "no main window, so no notification icon";
    EXPECT_FALSE(monitor.HasExited()) << "the program waits for the answer";
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(monitor.WaitForExit(), 0u);
}

TEST(MonitorStartup, WithoutSimulationWineDisksAreNotSuitable)
{
    const fs::path exe = CopyProgram(L"qxmonitor", FreshTestFolder());
    LaunchOptions options;
    options.environment = {{kSimulationVariable, L""}};
    Process monitor = Launch(exe, options);
    ExpectNoSuitableDriveAndExitOnOk(monitor);
}

TEST(MonitorStartup, OnlyAnUnsupportedSSDIsNotSuitable)
{
    const fs::path folder = FreshTestFolder();
    const fs::path exe = CopyProgram(L"qxmonitor", folder);
    LaunchOptions options;
    options.environment = {{kSimulationVariable, SimulationWith(folder, {L"other_ssd_80gb.drive"}).wstring()}};
    Process monitor = Launch(exe, options);
    ExpectNoSuitableDriveAndExitOnOk(monitor);
}

TEST(MonitorStartup, ABarefootDriveGoesPastTheCheck)
{
    const fs::path folder = FreshTestFolder();
    const fs::path exe = CopyProgram(L"qxmonitor", folder);
    LaunchOptions options;
    // The unsupported drive of the previous test stays in the set, so the barefoot one alone makes
    // the difference.
    options.environment = {
        {kSimulationVariable,
         SimulationWith(folder, {L"other_ssd_80gb.drive", L"barefoot_64gb.drive"}).wstring()}};
    Process monitor = Launch(exe, options);
    const HWND main = WaitForWindow(monitor, kMainWindowClass, L"QXMonitor");
    ASSERT_NE(main, nullptr) << "no main window; exit code " << monitor.WaitForExit().value_or(~0u);
    const HWND box = WaitForMessageBox(monitor, nullptr, kNoWindowWaitMs);
    // ReadMessageBox runs only when a box was found, since a passing EXPECT skips its message. A
    // failure here still lets the test go on and close the program.
    EXPECT_EQ(box, nullptr) << "unexpected box: " << ReadMessageBox(box).text;
    // The main window does not end by itself; without this command WaitForExit would run out of
    // time, kill the program and fail the test.
    ASSERT_TRUE(PostCommand(main, 40005));  // "終了"
    EXPECT_EQ(monitor.WaitForExit(), 0u);
}

}  // namespace
