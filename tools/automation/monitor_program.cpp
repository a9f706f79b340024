/*
 * Drives QXMonitor from outside through window messages. The constructor lays out the program and
 * a simulated drive in a folder, and Start launches it and stores the process and main window that
 * the menu, command and exit methods use, so Start must succeed before them. The settings methods
 * need only the folder. The free functions poll conditions and look up windows and menu states.
 */
#include "tools/automation/monitor_program.h"

#include "tools/automation/automation_failure.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kSendTimeoutMs = 5000;

struct WindowList {
    DWORD process_id;
    const wchar_t* window_class;
    const wchar_t* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    auto* list = reinterpret_cast<WindowList*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    // A null caption in the list accepts any caption. Longer captions are cut to 255 characters
    // before they are compared.
    if (owner == list->process_id && IsWindowVisible(window) && lstrcmpW(name, list->window_class) == 0 &&
        (list->caption == nullptr || lstrcmpW(caption, list->caption) == 0)) {
        list->found.push_back(window);
    }
    // TRUE keeps EnumWindows going, so all matches are collected and not just the first.
    return TRUE;
}

}  // namespace

MonitorProgram::MonitorProgram(const fs::path& folder) : folder_(folder)
{
    fs::create_directories(folder_ / L"sim");
    exe_ = CopyProgram(L"qxmonitor", folder_);
    const fs::path shipped = fs::path(ToWindowsPath(CommandLineOption(L"sim")));
    // Overwriting puts the shipped drive back, whatever an earlier run in the same folder did to
    // its copy.
    fs::copy_file(shipped / L"barefoot_64gb.drive", folder_ / L"sim" / L"barefoot_64gb.drive",
                  fs::copy_options::overwrite_existing);
}

bool MonitorProgram::Start()
{
    LaunchOptions options;
    options.environment = {{L"QX_SIMULATION_DIR", (folder_ / L"sim").wstring()}};
    process_.emplace(Launch(exe_, options));
    main_ = WaitForWindow(*process_, kMainWindowClass, L"QXMonitor");
    if (main_ == nullptr) {
        // WaitForExit kills a program that still runs after a second, so a failed Start leaves
        // none behind. Without an exit code the message shows 4294967295.
        AutomationFailure() << "no main window; exit code " << process_->WaitForExit(1000).value_or(~0u);
    }
    return main_ != nullptr;
}

HWND MonitorProgram::OpenMenu()
{
    PostNotifyIconCallback(main_, WM_RBUTTONDOWN);
    return WaitForWindow(*process_, kMenuClass, nullptr);
}

void MonitorProgram::CloseMenu()
{
    SendMessageTimeoutW(main_, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, nullptr);
}

bool MonitorProgram::ChooseFromMenu(MenuItem item)
{
    const HWND menu = OpenMenu();
    if (menu == nullptr) {
        AutomationFailure() << "no menu";
        return false;
    }
    // The first Down selects the first item, so an item takes one press more than its value:
    // kOptimizer, value 2, takes three.
    for (int i = 0; i <= static_cast<int>(item); ++i) {
        PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    }
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    const DWORD start = GetTickCount();
    while (IsWindowVisible(menu)) {
        // The unsigned difference stays right when GetTickCount wraps around to 0.
        if (GetTickCount() - start > kDefaultTimeoutMs) {
            AutomationFailure() << "the menu stays open";
            return false;
        }
        Sleep(10);
    }
    return true;
}

bool MonitorProgram::SendCommandWithin(int command, DWORD timeout_ms)
{
    DWORD_PTR result = 0;
    // Zero stands for a timeout as well as a failed send; the program's own answer in result is
    // not looked at.
    return SendMessageTimeoutW(main_, WM_COMMAND, MAKEWPARAM(command, 0), 0, SMTO_ABORTIFHUNG, timeout_ms,
                               &result) != 0;
}

std::optional<DWORD> MonitorProgram::Exit()
{
    PostCommand(main_, 40005);
    // A program that does not end in the default time is killed and gives no exit code.
    return process_->WaitForExit();
}

std::wstring MonitorProgram::IniText(const wchar_t* section, const wchar_t* key) const
{
    wchar_t text[2048] = {};
    // The default text tells a missing key from one with an empty value.
    GetPrivateProfileStringW(section, key, L"<missing>", text, 2048, Ini().c_str());
    return text;
}

void MonitorProgram::SetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const
{
    WritePrivateProfileStringW(section, key, value, Ini().c_str());
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        // The condition is asked once more at the limit, so a change during the last sleep still
        // counts. With a timeout of 0 a false condition is asked twice.
        if (GetTickCount() - start >= timeout_ms) {
            return condition();
        }
        Sleep(10);
    }
    return true;
}

bool IsTrayShown()
{
    const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    return tray != nullptr && IsWindowVisible(tray);
}

std::vector<HWND> VisibleWindowsOf(const Process& process, const wchar_t* window_class, const wchar_t* caption)
{
    WindowList list{process.Id(), window_class, caption, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));
    return list.found;
}

std::optional<UINT> MenuItemState(HWND menu_window, UINT command)
{
    DWORD_PTR menu = 0;
    if (!SendMessageTimeoutW(menu_window, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &menu) || menu == 0) {
        return std::nullopt;
    }
    const UINT state = GetMenuState(reinterpret_cast<HMENU>(menu), command, MF_BYCOMMAND);
    // GetMenuState gives -1 for a command the menu does not have. This must be tested before the
    // flags are read, as -1 has every bit set.
    if (state == static_cast<UINT>(-1)) {
        return std::nullopt;
    }
    return state;
}
