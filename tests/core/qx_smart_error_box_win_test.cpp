// Under Wine the refresh's guard shows the real box: a helper thread finds it, reads it and
// answers it, as a user would.
#include "tests/core/qx_smart_fixture.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

struct SeenBox {
    std::wstring text;
    bool topmost = false;
    HWND owner = nullptr;
};

// Waits up to timeoutMs for the box of this process with the caption, reads it and presses OK.
bool AnswerBox(const wchar_t* caption, SeenBox& seen, DWORD timeoutMs = 10000)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 20) {
        const HWND box = FindWindowW(L"#32770", caption);
        DWORD process = 0;
        if (box != nullptr && GetWindowThreadProcessId(box, &process) != 0 && process == GetCurrentProcessId() &&
            IsWindowVisible(box)) {
            wchar_t text[256] = {};
            GetDlgItemTextW(box, 0xFFFF, text, ARRAYSIZE(text));
            seen.text = text;
            seen.topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            seen.owner = GetWindow(box, GW_OWNER);
            SendMessageW(box, WM_COMMAND, IDOK, 0);
            return true;
        }
        Sleep(20);
    }
    return false;
}

struct Thrower : CObserver<CQXSmart> {
    void Update(CQXSmart*) override { throw std::runtime_error("History log unwritable"); }
};

TEST_F(MonitoredDrives, TheGuardShowsTheRealSystemModalBox)
{
    Add(kBarefootDrive);
    CQXSmart& smart = Make();
    Thrower thrower;
    smart.Attach(&thrower);
    SeenBox seen;
    std::atomic<bool> answered{false};
    std::thread user([&] { answered = AnswerBox(L"QXMonitor Update Error", seen); });
    smart.Refresh();  // returns once the box is answered
    user.join();
    ASSERT_TRUE(answered) << "no box";
    EXPECT_EQ(seen.text, L"History log unwritable");
    EXPECT_TRUE(seen.topmost) << "system-modal";
    EXPECT_EQ(seen.owner, nullptr) << "no main window yet";
}

TEST_F(MonitoredDrives, TheMainWindowOwnsTheBox)
{
    CQXSmart& smart = Make();
    const HWND main = CreateWindowExW(0, L"STATIC", L"QXMonitor", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(main, nullptr);
    smart.SetOwnerWindow(main);
    Thrower thrower;
    smart.Attach(&thrower);
    SeenBox seen;
    std::atomic<bool> answered{false};
    std::thread user([&] { answered = AnswerBox(L"QXMonitor Update Error", seen); });
    smart.Refresh();
    user.join();
    DestroyWindow(main);
    ASSERT_TRUE(answered) << "no box";
    EXPECT_EQ(seen.owner, main);
}

}  // namespace
