// The standalone optimiser runs on Windows XP, XP x64, Vista, 7 and later, under every version
// Wine can report: before XP and on servers it refuses before its warning and its dialog.
#include "tools/automation/automation.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const wchar_t* winecfg_name;
    bool refused;
};

const VersionCase kVersions[] = {
    {L"win2k", true},  {L"winxp", false}, {L"winxp64", false},
    {L"win2003", true}, {L"vista", false}, {L"win7", false},
    // Declared in the manifest, so reported as themselves rather than as Windows 8 (6.2).
    {L"win8", false},   {L"win81", false}, {L"win10", false},
};

void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::wstring(c.winecfg_name));
}

class OptimizerOnWindows : public testing::TestWithParam<VersionCase> {};

void ExpectRefusalBoxAndExit(Process& optimizer, HWND box)
{
    const MessageBoxContents contents = ReadMessageBox(box);
    EXPECT_EQ(contents.text, L"Windows XP/Vista/7 Only!");
    EXPECT_FALSE(contents.system_modal);
    ASSERT_EQ(contents.buttons.size(), 1u);
    EXPECT_EQ(contents.buttons[0].id, IDOK);
    ASSERT_TRUE(PressButton(box, IDOK));
    EXPECT_EQ(optimizer.WaitForExit(), 0u);
}

// What follows the warning depends on the prefix's registry (the dialog, or the engine's error
// box where the page file list is not set up as Windows has it): cancel or confirm each in turn.
void CloseWindowsUntilExit(Process& optimizer)
{
    for (int i = 0; i < 5 && !optimizer.HasExited(); ++i) {
        const HWND window = WaitForVisibleDialog(optimizer, nullptr, 2000);
        if (window == nullptr) {
            continue;
        }
        const bool isDialog = ReadText(window) == L"QXOptimizer v0.2a";
        PostButtonPress(window, isDialog ? IDCANCEL : IDOK);
        Sleep(100);
    }
}

TEST_P(OptimizerOnWindows, RefusesOnlyVersionsBeforeXpAndServers)
{
    const ScopedWindowsVersion version(GetParam().winecfg_name);
    const std::filesystem::path exe = CopyProgram(L"qxoptimizer", FreshTestFolder());
    Process optimizer = Launch(exe);
    const HWND box = WaitForMessageBox(optimizer, nullptr);
    if (GetParam().refused) {
        ASSERT_NE(box, nullptr) << "no box; exit code " << optimizer.WaitForExit().value_or(~0u);
        EXPECT_EQ(ReadText(box), L"QXOptimizer");
        ExpectRefusalBoxAndExit(optimizer, box);
    } else {
        // Past the version test comes the registry warning, then the optimiser dialog.
        ASSERT_NE(box, nullptr) << "no box; exit code " << optimizer.WaitForExit().value_or(~0u);
        EXPECT_EQ(ReadText(box), L"QXMonitor Alert");
        ASSERT_TRUE(PostButtonPress(box, IDNO));
        CloseWindowsUntilExit(optimizer);
        EXPECT_EQ(optimizer.WaitForExit(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, OptimizerOnWindows, testing::ValuesIn(kVersions),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             const std::wstring name = info.param.winecfg_name;
                             return std::string(name.begin(), name.end());
                         });

}  // namespace
