// Helpers for the resource tests: the raw bytes of a resource, a reader of dialog templates
// (positions and styles in dialog units, as stored), dialogs created from the resource, and the
// control kinds the dialogs are made of.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx::test {

// The two languages of the resource script. Resources are always looked up in one of them: which
// one a plain lookup takes depends on the system (Wine takes the thread locale's).
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Bytes of resource (type, id) of the test program in language; empty when it is missing.
std::vector<std::uint8_t> ResourceBytes(const wchar_t* type, int id, WORD language = kJapanese);

// String id of the string table in language as stored; empty when it is missing.
std::wstring StoredString(int id, WORD language = kJapanese);

struct TemplateItem {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;               // IDC_STATIC reads back as -1
    std::wstring className;   // the predefined atoms as their names ("Button", "Static", ...)
    std::wstring text;
};

struct DialogTemplate {
    std::uint32_t style = 0;
    int cx = 0, cy = 0;
    std::wstring caption;
    int pointSize = 0;
    std::wstring typeface;
    std::vector<TemplateItem> items;
};

// Reads a DIALOGEX template; false when the bytes are not one.
bool ReadDialogTemplate(const std::vector<std::uint8_t>& bytes, DialogTemplate& out);

// Registers the common control classes (up-down, tooltips, ...) once.
void InitControls();

// A dialog created from the resource with a procedure that handles nothing; destroyed at scope
// end. Pages (child templates) need a parent window.
class ScopedDialog {
public:
    explicit ScopedDialog(int id, HWND parent = nullptr, WORD language = kJapanese);
    ~ScopedDialog();
    ScopedDialog(const ScopedDialog&) = delete;
    ScopedDialog& operator=(const ScopedDialog&) = delete;
    HWND Get() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// A hidden top-level window to hold child pages.
class ScopedHostWindow {
public:
    ScopedHostWindow(int width, int height);
    ~ScopedHostWindow();
    ScopedHostWindow(const ScopedHostWindow&) = delete;
    ScopedHostWindow& operator=(const ScopedHostWindow&) = delete;
    HWND Get() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

std::wstring WindowText(HWND hwnd);
std::wstring WindowClass(HWND hwnd);

// What a control is, as the dialogs describe them.
enum ControlKind {
    kLeftText,
    kCentredText,
    kNotifyText,     // left text that reports clicks
    kIcon,
    kGroupBox,
    kPushButton,
    kDefPushButton,
    kCheckBox,       // changes its own state
    kRadioGroup,     // radio button that starts a group
    kRadio,          // radio button inside a group
    kEdit,           // scrolls horizontally
    kDropList,       // drop-down list with strings, unsorted, with a scroll bar
    kUpDown,         // up-down buddied to the edit before it
    kReadOnlyText,   // edit of several lines that only shows, with a vertical scroll bar
};

const wchar_t* ClassOfKind(ControlKind kind);
// Empty when the style fits the kind, else what is wrong.
std::string StyleMismatch(ControlKind kind, std::uint32_t style);

// Pumps messages for a while so that windows paint.
void PumpMessages(DWORD milliseconds);

}  // namespace qx::test
