// Dialog 126 itself under Wine: the real dialog on a thread of its own, driven from the test's
// thread with the messages a user's clicks send, over an in-memory registry and service manager.
#include "disk_cache_fake_device.h"
#include "drive/disk_discovery.h"
#include "engine_scoped_directory.h"
#include "engine_value_printer.h"
#include "optimizer/current_optimizer_engine.h"
#include "optimizer/fake_service_control.h"
#include "optimizer/fixed_drives.h"
#include "util/memory_registry.h"
#include "optimizer/optimizer_dialog_win.h"
#include "optimizer/tooltip_table.h"
#include "resources/resource.h"
#include "util/localized_resource_win.h"
#include "util/program_locale.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// FindWindowW compares the whole title, so this must be the dialog's exact caption. Open and
// TearDown both find the dialog by it.
constexpr wchar_t kDialogCaption[] = L"QXOptimizer v0.2a";
constexpr wchar_t kMemoryKey[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

// Looks every 20 ms for a visible window and gives null once the timeout has passed, so callers
// must check the result.
HWND WaitForWindow(const wchar_t* className, const wchar_t* caption, DWORD timeout = 10000)
{
    const DWORD start = GetTickCount();
    // The unsigned difference stays right even when the tick count wraps round to 0 between the
    // two calls.
    while (GetTickCount() - start < timeout) {
        // Found once created, but set up only when shown.
        const HWND window = FindWindowW(className, caption);
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        Sleep(20);
    }
    return nullptr;
}

// Works across threads for controls too, as both threads belong to this process. Texts longer than
// 2047 characters are cut.
std::wstring TextOf(HWND window)
{
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

std::vector<std::wstring> ComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    // For a window that does not know the message the count is 0 or negative, so the loop does not
    // run and the list is empty.
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT is not told the size of the buffer, so the items read here must stay below
        // 256 characters.
        wchar_t text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// The message box with this caption: its text, after which it is closed with OK.
std::wstring AnswerBox(const wchar_t* caption, int button = IDOK)
{
    // Message boxes and the main dialog share the window class #32770; only the caption tells them
    // apart.
    const HWND box = WaitForWindow(L"#32770", caption);
    if (box == nullptr) {
        // A text no box would show, so the caller's comparison fails with a readable message.
        return L"(no box)";
    }
    // Read before the click, because the click destroys the box and its controls. The button asked
    // for must be one the box has, such as IDYES for a question.
    const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
    SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    return text;
}

// Carries the owner into the enumeration callback and the window found back out, through the
// single LPARAM that Windows passes on.
struct TooltipSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK TakeTooltipOf(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<TooltipSearch*>(context);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // A tooltip is a top-level window owned by the dialog and not one of its children, so it is
    // recognised by its class and its owner.
    if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == search->owner) {
        search->found = window;
        // FALSE ends the enumeration at the first match. Without a match found keeps the null it
        // started with.
        return FALSE;
    }
    return TRUE;
}

HWND FindTooltipOf(HWND dialog)
{
    TooltipSearch search{dialog, nullptr};
    // Only the windows of the dialog's own thread are looked at, so tooltips of other programs do
    // not come into it.
    EnumThreadWindows(GetWindowThreadProcessId(dialog, nullptr), TakeTooltipOf, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A dialog window owned by this one (the folder browser), or null.
HWND WaitForOwnedDialog(HWND owner, DWORD timeout = 10000)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeout) {
        HWND window = nullptr;
        // With a null parent this goes through the top-level windows; each call continues after
        // the window passed in, and null ends the round. The browser's caption need not be known,
        // since its owner identifies it.
        while ((window = FindWindowExW(nullptr, window, L"#32770", nullptr)) != nullptr) {
            if (window != owner && GetWindow(window, GW_OWNER) == owner) {
                return window;
            }
        }
        Sleep(20);
    }
    return nullptr;
}

// The directory comes without a trailing backslash, so the caller adds one before a file name.
std::string ExeDirectory()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\'));
}

// Copies the window's rectangle from the screen, so a window lying in front of it would be in the
// picture too, and writes it as a 24-bit bitmap file: file header, info header, then the rows.
void SaveScreenshot(HWND window, const char* path)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the rows from top to bottom, so they can be written out just as
    // they lie in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may still hold the copy in its batch; the pixels are read directly from memory below, so
    // the batch has to be carried out first.
    GdiFlush();
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 101 gives 303 bytes of pixels
    // and a stride of 304.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), stride * height);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first. The screen's context was borrowed with GetDC and is released, not deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Puts fakes in place of the registry, services, drives, disks and device, then runs the modal
// dialog on a second thread. What a test wants the dialog to find must be set before Open(),
// because the dialog reads it while starting. After that the test acts only through window
// messages and looks at the fakes for the result.
class RealDialog : public testing::Test {
public:
    void SetUp() override
    {
        SetProgramLocale();
        SetRegistryForTesting(&registry);
        SetServiceControlForTesting(&services);
        // Bit 0 stands for A, so bits 2 and 3 are C and D, the two entries the drive list is
        // expected to show.
        const FixedDriveReport drives{(1u << 2) | (1u << 3), (1u << 2) | (1u << 3)};
        SetFixedDrivesForTesting(&drives);
        UseDiskSource([](std::vector<DiskInfo>& disks) {
            disks = {DiskInfo{0, 0, L"ABC SSD", 0, 0}};
            return true;
        });
        // Disk 0 is the one the disk source above reports. Its write cache is on and its read
        // cache off, which the check boxes must show.
        device.Add(0, true, false);
        UseDeviceIo(&device);
        // Two page files: the numbers of the C entry, 1024 and 2048, are the sizes the dialog
        // shows at first.
        const EncodedRegistryValue paging =
            EncodeRegistryValue(std::vector<std::wstring>{L"C:\\pagefile.sys 1024 2048", L"D:\\pagefile.sys 0 0"});
        // Values placed with PutRaw do not count in SetCount(), so a test can expect 0 when the
        // dialog itself wrote nothing.
        registry.PutRaw(RegistryRoot::kLocalMachine, kMemoryKey, L"PagingFiles", paging.type, paging.data);
        const EncodedRegistryValue temp = EncodeRegistryValue(std::wstring(L"C:\\users\\me\\Temp"));
        registry.PutRaw(RegistryRoot::kCurrentUser, L"Environment", L"TEMP", temp.type, temp.data);
        // Start type 2 is the first item of the service lists and 3 the second, so SysMain shows
        // item 1. WSearch is left out, and its list must therefore be disabled.
        services.AddService(L"CiSvc", L"Indexing Service", 2);
        services.AddService(L"SysMain", L"Superfetch", 3);
    }
    void TearDown() override
    {
        // Still joinable when the test did not see the dialog end itself, also after a failed
        // ASSERT. Destroying a joinable std::thread would terminate the whole test program.
        if (dialogThread.joinable()) {
            if (const HWND window = FindWindowW(L"#32770", kDialogCaption)) {
                // Sent: a posted close lingers for seconds.
                DWORD_PTR ignored = 0;
                SendMessageTimeoutW(window, WM_COMMAND, IDCANCEL, 0, SMTO_NORMAL, 5000, &ignored);
            }
            // The join comes before the resets below, because the dialog's thread uses the fakes
            // until it ends. Only then are the engine and the pointers to this fixture's members
            // dropped.
            dialogThread.join();
        }
        CurrentOptimizerEngine().reset();
        UseDeviceIo(nullptr);
        UseDiskSource(DiskSource());
        SetFixedDrivesForTesting(nullptr);
        SetServiceControlForTesting(nullptr);
        SetRegistryForTesting(nullptr);
    }

    // Opens the dialog as the programs do (without the warning) and waits for it.
    HWND Open()
    {
        // RunOptimizerDialog returns only when the dialog is closed, hence the thread. The engine
        // is made first, as the dialog shows its state.
        dialogThread = std::thread([] {
            MakeNewOptimizerEngine();
            RunOptimizerDialog(nullptr);
        });
        dialog = WaitForWindow(L"#32770", kDialogCaption);
        return dialog;
    }
    // Gives false on a timeout and leaves the thread for TearDown to close and join. On true the
    // thread has ended, so everything it wrote can be read by the test.
    bool WaitForDialogEnd(DWORD timeout = 10000)
    {
        const DWORD start = GetTickCount();
        while (IsWindow(dialog) && GetTickCount() - start < timeout) {
            Sleep(20);
        }
        if (IsWindow(dialog)) {
            return false;
        }
        dialogThread.join();
        return true;
    }
    HWND Item(int control) const { return GetDlgItem(dialog, control); }
    bool Checked(int control) const { return SendMessageW(Item(control), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // SendMessageW returns after the dialog's thread has handled the click, so the new state can
    // be checked on the next line.
    void Click(int control) { SendMessageW(Item(control), BM_CLICK, 0, 0); }
    // A click that opens a modal box must not wait for it.
    void PostClick(int control) { PostMessageW(Item(control), BM_CLICK, 0, 0); }
    void SetText(int control, const wchar_t* text) { SendMessageW(Item(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
    // No value means that the name is absent; otherwise the raw bytes are decoded by their type,
    // so tests can compare typed values.
    std::optional<RegistryValue> Stored(RegistryRoot root, const std::wstring& key, const std::wstring& name)
    {
        const auto raw = registry.GetRaw(root, key, name);
        if (!raw) {
            return std::nullopt;
        }
        RegistryValue value;
        DecodeRegistryValue(raw->type, raw->data, &value);
        return value;
    }

    ScopedCurrentDirectory folder;
    MemoryRegistry registry;
    FakeServiceControl services;
    FakeCacheDisks device;
    std::thread dialogThread;
    HWND dialog = nullptr;
};

TEST_F(RealDialog, OpensTopmostWithTheEngineState)
{
    ASSERT_NE(Open(), nullptr);
    // The window can be visible before it becomes topmost, so the style gets up to 2 seconds to
    // appear.
    const DWORD start = GetTickCount();
    while ((GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0 && GetTickCount() - start < 2000) {
        Sleep(20);
    }
    EXPECT_NE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_USER_TEMP)), L"C:\\users\\me\\Temp");
    EXPECT_EQ(ComboItems(Item(IDC_OPTIMIZER_DRIVES)), (std::vector<std::wstring>{L"C:\\", L"D:\\"}));
    EXPECT_EQ(ComboItems(Item(IDC_OPTIMIZER_DISKS)), (std::vector<std::wstring>{L"ABC SSD (Drive #0)"}));
    EXPECT_EQ(ComboItems(Item(IDC_OPTIMIZER_INDEXING)), (std::vector<std::wstring>{L"自動", L"手動", L"無効"}));
    EXPECT_EQ(SendMessageW(Item(IDC_OPTIMIZER_SUPERFETCH), CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OPTIMIZER_SEARCH))) << "no Windows Search here";
    EXPECT_TRUE(Checked(IDC_OPTIMIZER_PAGEFILE_CUSTOM));
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_INITIAL_SIZE)), L"1024");
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_MAXIMUM_SIZE)), L"2048");
    EXPECT_TRUE(Checked(IDC_OPTIMIZER_WRITE_CACHE));
    EXPECT_FALSE(Checked(IDC_OPTIMIZER_READ_CACHE));
    EXPECT_FALSE(Checked(IDC_OPTIMIZER_PREFETCH)) << "absent: Windows prefetches";
    // Beside the test program, for a person to look at: every Japanese text must be legible.
    SaveScreenshot(dialog, (ExeDirectory() + "\\optimizer_dialog.bmp").c_str());
}

TEST_F(RealDialog, TooltipHasEveryToolInOrder)
{
    ASSERT_NE(Open(), nullptr);
    const HWND tooltip = FindTooltipOf(dialog);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_NE(GetWindowLongW(tooltip, GWL_STYLE) & TTS_BALLOON, 0);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 400);
    const std::vector<TooltipTool>& tools = OptimizerTooltipTools();
    // The count is an ASSERT because the loop pairs the tooltip's tool i with entry i of the
    // table.
    ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(tools.size()));
    for (std::size_t i = 0; i < tools.size(); ++i) {
        wchar_t text[1000] = {};
        TOOLINFOW info{};
        info.cbSize = sizeof info;
        // The control copies the tool's text into this buffer, which has room for 1000 characters,
        // the same limit the expected text is loaded with.
        info.lpszText = text;
        ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info))) << i;
        EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(Item(tools[i].control))) << i;
        EXPECT_EQ(info.hwnd, dialog) << i;
        // A tool is either the control's own window or a rectangle in the dialog; the two flags
        // must be exact opposites, as chosen by byRectangle.
        EXPECT_EQ((info.uFlags & TTF_IDISHWND) != 0, !tools[i].byRectangle) << i;
        EXPECT_EQ((info.uFlags & TTF_TRANSPARENT) != 0, tools[i].byRectangle) << i;
        EXPECT_EQ(std::wstring(text), LoadLocalizedString(GetModuleHandleW(nullptr), tools[i].text, 1000)) << i;
    }
}

TEST_F(RealDialog, RefusedSizesShowTheirMessageAndKeepTheDialogOpen)
{
    ASSERT_NE(Open(), nullptr);
    // An initial size of 2048 above a maximum of 1024 is refused for their order; equal sizes
    // would pass by the wording of the message.
    SetText(IDC_OPTIMIZER_INITIAL_SIZE, L"2048");
    SetText(IDC_OPTIMIZER_MAXIMUM_SIZE, L"1024");
    PostClick(IDOK);
    EXPECT_EQ(AnswerBox(L"Error"), L"最大値には初期値以上の値を設定してください");
    // A number reader that stops at the first odd character would take 1e3 as 1, so this shows
    // that the whole text must be digits.
    SetText(IDC_OPTIMIZER_INITIAL_SIZE, L"1e3");
    PostClick(IDOK);
    EXPECT_EQ(AnswerBox(L"Error"), L"ページングファイルのサイズは1以上の整数で指定してください");
    // The box is gone before the dialog has finished handling OK. The pause gives a wrong close
    // time to show.
    Sleep(100);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(registry.SetCount(), 0);
}

TEST_F(RealDialog, ClearAllAndCancelWriteNothing)
{
    ASSERT_NE(Open(), nullptr);
    Click(IDC_OPTIMIZER_CLEAR_PAGEFILES);
    EXPECT_TRUE(Checked(IDC_OPTIMIZER_PAGEFILE_NONE));
    EXPECT_FALSE(Checked(IDC_OPTIMIZER_PAGEFILE_CUSTOM));
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_INITIAL_SIZE)), L"0");
    // The size fields can be edited only while the custom choice is on: clearing disables them,
    // and choosing custom again enables them.
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OPTIMIZER_INITIAL_SIZE)));
    Click(IDC_OPTIMIZER_PAGEFILE_CUSTOM);
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_OPTIMIZER_MAXIMUM_SIZE)));
    // Posted, so the test goes on at once and WaitForDialogEnd allows for the time the close
    // takes.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitForDialogEnd());
    EXPECT_EQ(registry.SetCount(), 0);
}

TEST_F(RealDialog, ApplyWritesAndOkCloses)
{
    ASSERT_NE(Open(), nullptr);
    Click(IDC_OPTIMIZER_8DOT3_NAMES);
    SetText(IDC_OPTIMIZER_USER_TMP, L"C:\\Tmp");
    Click(IDC_OPTIMIZER_WRITE_CACHE);
    // Two boxes follow one after the other, first the question and then the report of success.
    // Each must be answered, or the dialog stays blocked in it.
    PostClick(IDC_OPTIMIZER_APPLY);
    EXPECT_NE(AnswerBox(L"QXOptimizer", IDYES).find(L"ABC SSD (Drive #0): 書き込みキャッシュ無効"), std::wstring::npos)
        << "a write cache switched off is asked about first";
    EXPECT_EQ(AnswerBox(L"QXOptimizer Succeeded!"), L"設定に成功しました。変更を反映するためには、再起動が必要です。");
    EXPECT_EQ(Stored(RegistryRoot::kLocalMachine, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem",
                     L"NtfsDisable8dot3nameCreation"),
              RegistryValue(std::uint32_t{1}));
    EXPECT_EQ(Stored(RegistryRoot::kCurrentUser, L"Environment", L"TMP"), RegistryValue(std::wstring(L"C:\\Tmp")));
    EXPECT_EQ(device.At(0).info.WriteCacheEnabled, 0);
    Sleep(100);
    EXPECT_TRUE(IsWindow(dialog)) << "Apply keeps the dialog open";
    // Taken after Apply, so that the later comparison shows OK writing nothing more: what was
    // applied counts as the present state.
    const int written = registry.SetCount();
    PostClick(IDOK);
    ASSERT_TRUE(WaitForDialogEnd()) << "OK with nothing to write closes at once";
    EXPECT_EQ(registry.SetCount(), written);
}

// What the dialog cannot show stays untouched: a TEMP text of an odd byte count leaves its field
// empty and disabled, a boot-start service selects no item; OK then writes nothing.
TEST_F(RealDialog, WhatCannotBeShownIsLeftAsItIs)
{
    // Both the text and the service must be in place before Open(), since the dialog looks at them
    // only while it starts.
    registry.PutRaw(RegistryRoot::kCurrentUser, L"Environment", L"TMP", kRegSz, {'A', 0, 'B'});
    services.AddService(L"WSearch", L"Windows Search", 0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_USER_TMP)), L"");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OPTIMIZER_USER_TMP)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OPTIMIZER_USER_TMP_BROWSE)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_OPTIMIZER_SEARCH)));
    // CB_ERR is the answer of a combo box in which no item is selected, although the list itself
    // is enabled.
    EXPECT_EQ(SendMessageW(Item(IDC_OPTIMIZER_SEARCH), CB_GETCURSEL, 0, 0), CB_ERR);
    PostClick(IDOK);
    ASSERT_TRUE(WaitForDialogEnd());
    EXPECT_EQ(registry.SetCount(), 0);
    EXPECT_EQ(registry.GetRaw(RegistryRoot::kCurrentUser, L"Environment", L"TMP")->data,
              (std::vector<std::uint8_t>{'A', 0, 'B'}));
    EXPECT_EQ(services.StartTypeOf(L"WSearch"), 0u);
}

TEST_F(RealDialog, CancelledFolderBrowserChangesNothing)
{
    ASSERT_NE(Open(), nullptr);
    // Posted, because the browser is modal and a sent click would not return until it was closed.
    PostClick(IDC_OPTIMIZER_CHANGE_ALL);
    const HWND found = WaitForOwnedDialog(dialog);
    ASSERT_NE(found, nullptr) << "the folder browser opens, owned by the dialog";
    SendMessageW(found, WM_COMMAND, IDCANCEL, 0);
    Sleep(100);
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_USER_TEMP)), L"C:\\users\\me\\Temp");
    // Never set up by the fixture, so it was empty before; a cancelled browse must not fill it
    // either.
    EXPECT_EQ(TextOf(Item(IDC_OPTIMIZER_SYSTEM_TMP)), L"");
}

}  // namespace
