// The monitor's drift check: the optimiser's last undo file beside the program says what a
// value was before the apply; when the registry holds that again (Windows put it back), the
// monitor says so once with a balloon, and a click on the balloon opens the optimiser.
#include "optimizer/registry_undo_file.h"
#include "resources/resource.h"
#include "tests/optimizer/engine_real_registry_win.h"
#include "tools/automation/monitor_program.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <memory>

namespace {

BOOL CALLBACK TakeBalloon(HWND window, LPARAM context)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && lstrcmpW(name, L"tooltips_class32") == 0) {
        *reinterpret_cast<int*>(context) += 1;
    }
    return TRUE;
}

int VisibleBalloons()
{
    int count = 0;
    EnumWindows(TakeBalloon, reinterpret_cast<LPARAM>(&count));
    return count;
}

constexpr wchar_t kUndoName[] = L"QXOptimizer_undo_2027-Jan-02_10-00-00.reg";

class MonitorDrift : public testing::Test {
protected:
    void SetUp() override
    {
        backup_ = std::make_unique<ValueBackup>();
        WriteValue(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles",
                   std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048"});
    }
    void TearDown() override { backup_.reset(); }

    // The undo file an apply wrote that set 8.3 names off where Windows had 2.
    void WriteUndo(const std::filesystem::path& folder)
    {
        UndoValue before = MissingUndoValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3NameCreation");
        before.existed = true;
        before.type = kRegDword;
        before.data = {2, 0, 0, 0};
        ASSERT_TRUE(WriteUndoFile((folder / kUndoName).wstring(), {before}));
    }

    std::unique_ptr<ValueBackup> backup_;
};

TEST_F(MonitorDrift, AValueChangedBackIsToldOnceAndTheBalloonOpensTheOptimizer)
{
    const ScopedWindowsVersion version(L"win10");
    MonitorProgram monitor(FreshTestFolder());
    WriteUndo(monitor.Folder());
    monitor.SetIni(L"GeneralSetting", L"ShowWarningDialog", L"0");

    // Still as the apply left it: nothing to tell.
    WriteValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3NameCreation", std::uint32_t{1});
    ASSERT_TRUE(monitor.Start());
    Sleep(1000);
    EXPECT_EQ(monitor.IniText(L"GeneralSetting", L"OptimizerDriftTold"), L"<missing>");
    EXPECT_EQ(monitor.Exit(), 0u);

    // Windows put the value back.
    WriteValue(RegistryRoot::kLocalMachine, kFileSystemKey, L"NtfsDisable8dot3NameCreation", std::uint32_t{2});
    ASSERT_TRUE(monitor.Start());
    EXPECT_TRUE(WaitUntil([] { return VisibleBalloons() > 0; })) << "the balloon";
    const std::wstring told = monitor.IniText(L"GeneralSetting", L"OptimizerDriftTold");
    EXPECT_EQ(told.substr(0, std::wcslen(kUndoName) + 3), std::wstring(kUndoName) + L"|1|");
    PostMessageW(monitor.MainWindow(), WM_USER, 0, NIN_BALLOONUSERCLICK);
    const HWND optimizer = WaitForVisibleDialog(monitor.Running(), kOptimizerCaption);
    ASSERT_NE(optimizer, nullptr) << "a click on the balloon opens the optimiser";
    EXPECT_EQ(IsDlgButtonChecked(optimizer, IDC_OPTIMIZER_8DOT3_NAMES), BST_UNCHECKED) << "as Windows has it now";
    ASSERT_TRUE(PressButton(optimizer, IDCANCEL));
    ASSERT_TRUE(WaitUntil([optimizer] { return !IsWindow(optimizer); }));
    PostMessageW(monitor.MainWindow(), WM_USER, 0, NIN_BALLOONUSERCLICK);
    EXPECT_EQ(WaitForVisibleDialog(monitor.Running(), kOptimizerCaption, 500), nullptr)
        << "the click opens it once; later balloons are the alerts'";
    EXPECT_EQ(monitor.Exit(), 0u);

    // Told once: the next start says nothing of the same finding.
    ASSERT_TRUE(monitor.Start());
    Sleep(1500);
    EXPECT_EQ(monitor.IniText(L"GeneralSetting", L"OptimizerDriftTold"), told);
    PostMessageW(monitor.MainWindow(), WM_USER, 0, NIN_BALLOONUSERCLICK);
    EXPECT_EQ(WaitForVisibleDialog(monitor.Running(), kOptimizerCaption, 500), nullptr);
    EXPECT_EQ(monitor.Exit(), 0u);
}

}  // namespace
