#pragma once
// QXMonitor as a whole program for these tests: copied into a folder of the test's own with a
// simulated Barefoot drive, started, and worked through its hidden main window.
#include "tools/automation/automation.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr wchar_t kMainWindowClass[] = L"QXMONITOR";
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kSettingsCaption[] = L"設定";
constexpr wchar_t kAboutCaption[] = L"バージョン情報";
constexpr wchar_t kAlertCaption[] = L"QXMonitor Alert";
constexpr wchar_t kOptimizerCaption[] = L"QXOptimizer v0.2a";

// The notification menu's items as the keyboard reaches them (separators are passed over).
enum class MenuItem { kSettings, kStartUp, kOptimizer, kAbout, kExit };

class MonitorProgram {
public:
    // folder: where the program goes (made if missing); the simulated drive goes below it.
    explicit MonitorProgram(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& Exe() const { return exe_; }
    std::wstring Ini() const { return (folder_ / L"QXMonitor.ini").wstring(); }

    // Starts the program and waits for its main window; false (and a failed test) without it.
    bool Start();
    Process& Running() { return *process_; }
    HWND MainWindow() const { return main_; }

    // The right click on the notification icon; the menu window once it is up (nullptr if not).
    HWND OpenMenu();
    // Closes an open menu without choosing.
    void CloseMenu();
    // Opens the menu and chooses the item with the arrow keys and Enter, as a user does; returns
    // once the menu has closed (a command it chose is then waiting in the program's queue).
    // False when the menu did not open or close.
    bool ChooseFromMenu(MenuItem item);

    // A command sent and handled within the time (a command that opens a modal dialog does not
    // return until the dialog ends, so it times out).
    bool SendCommandWithin(int command, DWORD timeout_ms);

    // "終了" and the exit code.
    std::optional<DWORD> Exit();

    std::wstring IniText(const wchar_t* section, const wchar_t* key) const;
    void SetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;

private:
    std::filesystem::path folder_;
    std::filesystem::path exe_;
    std::optional<Process> process_;
    HWND main_ = nullptr;
};

// Polls the condition until it holds or the time is up; its last answer.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeout_ms = kDefaultTimeoutMs);

// Wine shows the notification icons in a window of its own, visible while it holds an icon.
bool IsTrayShown();

// The visible windows of the process with the class (and the caption, when given).
std::vector<HWND> VisibleWindowsOf(const Process& process, const wchar_t* window_class, const wchar_t* caption);

// The state (MF_GRAYED, MF_CHECKED, ...) of a command of the menu a #32768 window shows.
std::optional<UINT> MenuItemState(HWND menu_window, UINT command);
