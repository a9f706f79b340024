// Real warning boxes and balloons under Wine: each box on a thread of its own while the caller
// goes on, and none left once the alert is gone.
#include "analysis/alert_display.h"
#include "analysis/qx_alert.h"
#include "tests/support/sample_statuses.h"
#include "tests/support/temp_folder.h"
#include "tools/automation/window_messages.h"
#include "util/text_convert.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <memory>
#include <set>

namespace {

// The model name tells two drives apart in the box texts, since both come from the same sample.
QXStatusPtr Drive(std::uint32_t eccFails, const char* model)
{
    CJMFStatus raw = JmfRaw("2009-Jan-05 00:00:00", 300);
    raw.SetEccFailCount(eccFails);
    raw.SetModel(model);
    return boost::make_shared<CQXJMFStatus>(raw);
}

// The list parameter carries a pointer to the vector in AlertBoxes, which stays valid because
// EnumWindows makes its calls before it returns.
BOOL CALLBACK AddAlertBox(HWND window, LPARAM list)
{
    wchar_t name[32] = {};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process is compared first, so captions are read from this program's own windows alone.
    // #32770 is the window class of standard Windows dialogs, message boxes included, and the
    // caption then singles out the alerts.
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && GetClassNameW(window, name, 32) &&
        std::wstring(name) == L"#32770" && ReadText(window) == kAlertTitle) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    // TRUE keeps the enumeration going, so that several boxes can be collected.
    return TRUE;
}

std::vector<HWND> AlertBoxes()
{
    std::vector<HWND> boxes;
    EnumWindows(AddAlertBox, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// Gives up after ten seconds and returns whatever is there, so callers have to check the size
// themselves. It can also return more boxes than asked for.
std::vector<HWND> WaitForAlertBoxes(std::size_t count)
{
    const DWORD start = GetTickCount();
    std::vector<HWND> boxes = AlertBoxes();
    // The unsigned difference stays right even when the tick count wraps around to zero between
    // the two readings.
    while (boxes.size() < count && GetTickCount() - start < 10000) {
        Sleep(20);
        boxes = AlertBoxes();
    }
    return boxes;
}

// Polls for up to ten seconds. The condition is evaluated once more for the result, so it must
// bear repeated calls; one that fills a variable leaves its latest value there.
template <class Condition>
bool WaitUntil(Condition condition)
{
    const DWORD start = GetTickCount();
    while (!condition() && GetTickCount() - start < 10000) {
        Sleep(20);
    }
    return condition();
}

TEST(AlertBoxes, OpenOnThreadsOfTheirOwnAndCloseWithTheAlert)
{
    auto alert = std::make_unique<CQXAlert>();
    // The first update just sets the baseline, ECC fail count 258 for both drives, and opens
    // nothing.
    alert->UpdateFrom({Drive(258, "FIRST"), Drive(258, "SECOND")});
    const QXStatusPtr first = Drive(259, "FIRST");
    const QXStatusPtr second = Drive(300, "SECOND");
    // Both counts differ from the baseline, 258 to 259 and 258 to 300, so this single call asks
    // for two boxes.
    alert->UpdateFrom({first, second});
    // Still here with two modal boxes up: they run elsewhere.

    const std::vector<HWND> boxes = WaitForAlertBoxes(2);
    ASSERT_EQ(boxes.size(), 2u);
    std::set<DWORD> threads;
    // Sets, because the order in which windows are enumerated says nothing about which drive's box
    // came first.
    std::set<std::wstring> texts;
    for (const HWND box : boxes) {
        const DWORD thread = GetWindowThreadProcessId(box, nullptr);
        EXPECT_NE(thread, GetCurrentThreadId());
        threads.insert(thread);
        const MessageBoxContents contents = ReadMessageBox(box);
        texts.insert(contents.text);
        ASSERT_EQ(contents.buttons.size(), 1u);
        EXPECT_EQ(contents.buttons[0].id, IDOK);
        EXPECT_FALSE(contents.system_modal);
    }
    EXPECT_EQ(threads.size(), 2u) << "one thread per box";
    EXPECT_EQ(texts, (std::set<std::wstring>{ToWide(first->ChangeText(*Drive(258, "FIRST"), {"ECC Fail Count"})),
                                             ToWide(second->ChangeText(*Drive(258, "SECOND"), {"ECC Fail Count"}))}));
    EXPECT_EQ(alert->OpenWarningBoxes(), 2u);

    ASSERT_TRUE(PressButton(boxes[0], IDOK));
    EXPECT_TRUE(WaitUntil([&] { return alert->OpenWarningBoxes() == 1; })) << "the user closed one";

    // One box is still open here, so destroying the alert has to close it before reset returns;
    // the check below does not wait.
    alert.reset();
    EXPECT_TRUE(AlertBoxes().empty()) << "no box outlives the alert";
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Boxes opened together do not hide each other: each steps on from the last by the caption.
TEST(AlertBoxes, EachNewBoxCascadesFromTheLastOpenOne)
{
    auto boxes = std::make_unique<WarningBoxes>();
    const WarningBoxRequest request{L"first", kAlertTitle};
    boxes->Open(0, request);
    ASSERT_EQ(WaitForAlertBoxes(1).size(), 1u);
    // Noted while it is the sole box, because its handle is what tells the later ones apart.
    const HWND first = AlertBoxes()[0];
    boxes->Open(1, WarningBoxRequest{L"second", kAlertTitle});
    const std::vector<HWND> both = WaitForAlertBoxes(2);
    ASSERT_EQ(both.size(), 2u);
    const HWND second = both[0] == first ? both[1] : both[0];
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(WindowRect(second).left - WindowRect(first).left, caption);
    EXPECT_EQ(WindowRect(second).top - WindowRect(first).top, caption);

    ASSERT_TRUE(PressButton(second, IDOK));
    // The third box must not open until the second has left the count, or it could still step on
    // from the second and land two captions away from the first.
    ASSERT_TRUE(WaitUntil([&] { return boxes->OpenCount() == 1; }));
    boxes->Open(2, WarningBoxRequest{L"third", kAlertTitle});
    const std::vector<HWND> again = WaitForAlertBoxes(2);
    ASSERT_EQ(again.size(), 2u);
    const HWND third = again[0] == first ? again[1] : again[0];
    EXPECT_EQ(WindowRect(third).left - WindowRect(first).left, caption) << "from the last one still open";
    boxes.reset();
    EXPECT_TRUE(AlertBoxes().empty());
}

// The system snapshot lists the threads of all processes, whatever process id is passed with this
// flag, hence the comparison of owners.
std::size_t ThreadsOfThisProcess()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    std::size_t count = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    CloseHandle(snapshot);
    return count;
}

// A value that changes at every poll while the drive's box is open: one box and one thread,
// and once the user closes it the same thread shows every change since.
TEST(AlertBoxes, AValueChangingAtEveryPollKeepsOneBoxAndOneThread)
{
    auto alert = std::make_unique<CQXAlert>();
    const QXStatusPtr start = Drive(258, "FIRST");
    alert->UpdateFrom({start});
    // Counted after the silent baseline and before any box, so a box's thread shows up as one
    // more.
    const std::size_t threads = ThreadsOfThisProcess();
    QXStatusPtr last;
    // Ten polls, 259 to 268: the first opens the box and the other nine find it still open.
    for (std::uint32_t fails = 259; fails < 269; ++fails) {
        last = Drive(fails, "FIRST");
        alert->UpdateFrom({last});
    }
    ASSERT_THAT(WaitForAlertBoxes(1), testing::SizeIs(1));
    Sleep(500);  // time for any further box to come up
    const std::vector<HWND> first = AlertBoxes();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(alert->OpenWarningBoxes(), 1u);
    // An upper bound, so a thread that happens to end in the meantime does not fail the test.
    EXPECT_LE(ThreadsOfThisProcess(), threads + 1);
    // The open box keeps the text it was opened with, 258 to 259, however far the value has moved
    // since.
    EXPECT_EQ(ReadMessageBox(first[0]).text, ToWide(Drive(259, "FIRST")->ChangeText(*start, alert->DialogList())));

    const DWORD boxThread = GetWindowThreadProcessId(first[0], nullptr);
    ASSERT_TRUE(PressButton(first[0], IDOK));
    std::vector<HWND> next;
    EXPECT_TRUE(WaitUntil([&] {
        next = AlertBoxes();
        // The old box may still be listed for a moment after the button press, so a different
        // handle is required.
        return next.size() == 1 && next[0] != first[0];
    })) << "the alert that waited";
    ASSERT_EQ(next.size(), 1u);
    // The waiting alert is measured from the open box's baseline, so it reads 258 to 268, not 259
    // to 268.
    EXPECT_EQ(ReadMessageBox(next[0]).text, ToWide(last->ChangeText(*start, alert->DialogList())));
    EXPECT_EQ(GetWindowThreadProcessId(next[0], nullptr), boxThread);
    ASSERT_TRUE(PressButton(next[0], IDOK));
    // Reaching zero shows that the nine later changes were folded into a single box.
    EXPECT_TRUE(WaitUntil([&] { return alert->OpenWarningBoxes() == 0; })) << "nothing more waits";
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// Needs a real tray icon, because the shell finds the icon to show a balloon on by its window and
// identifier together.
TEST(AlertBalloon, TheShellTakesItFromTheIconsWindow)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QXAlertBalloonTest";
    RegisterClassW(&windowClass);
    // Created without the visible style and with no size: it exists to own the icon.
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                        windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    NOTIFYICONDATAW icon{};
    icon.cbSize = NOTIFYICONDATAW_V2_SIZE;
    icon.hWnd = window;
    icon.uID = 0;
    // No balloon flag here, so adding the icon shows nothing and the balloon comes from
    // ShowBalloon alone.
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    lstrcpynW(icon.szTip, L"QXMonitor", ARRAYSIZE(icon.szTip));
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &icon));

    BalloonRequest request;
    request.window = window;
    // The icon identifier is left at its default, which has to match the uID of 0 above.
    request.title = kAlertTitle;
    request.text = BalloonText(std::wstring(300, L'x'));
    EXPECT_TRUE(ShowBalloon(request));
    // Same window but an identifier that was never added, so the shell refuses the request and
    // ShowBalloon must pass that failure on.
    request.iconId = 7;
    EXPECT_FALSE(ShowBalloon(request)) << "no icon under that identifier";

    Shell_NotifyIconW(NIM_DELETE, &icon);
    DestroyWindow(window);
}

}  // namespace
