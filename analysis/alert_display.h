#pragma once
// How an alert reaches the user: a balloon from the notification icon and warning boxes that
// run on threads of their own. The requests are filled here, in portable code; the Win32 side
// passes them to Shell_NotifyIconW and MessageBoxW, and natively they are recorded
// (alert_display_record.h) so that tests see what was asked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using NotificationWindow = void*;  // the HWND that owns the notification icon

// The values of the Windows SDK, checked against it on the Win32 side.
constexpr std::uint32_t kNimModify = 0x1;        // NIM_MODIFY
constexpr std::uint32_t kNifInfo = 0x10;         // NIF_INFO
constexpr std::uint32_t kNiifInfo = 0x1;         // NIIF_INFO
constexpr std::uint32_t kMbOk = 0x0;             // MB_OK
constexpr std::uint32_t kMbIconWarning = 0x30;   // MB_ICONWARNING
constexpr std::uint32_t kMbSetForeground = 0x10000;  // MB_SETFOREGROUND

// A balloon is at most this long (the notification data's text holds 256 with the NUL).
constexpr std::size_t kBalloonTextLength = 255;

// One Shell_NotifyIconW call with a notification icon data of the Windows 2000/XP layout.
struct BalloonRequest {
    std::uint32_t message = kNimModify;
    NotificationWindow window = nullptr;
    std::uint32_t iconId = 0;  // the identifier the notification icon was added under
    std::uint32_t flags = kNifInfo;
    std::wstring text;  // at most kBalloonTextLength characters
    std::wstring title;
    std::uint32_t timeout = 3000;  // milliseconds
    std::uint32_t infoFlags = kNiifInfo;
};

// Shows the balloon. True when the shell took it (the alert does not check it).
bool ShowBalloon(const BalloonRequest& request);

// One MessageBoxW without an owner.
struct WarningBoxRequest {
    std::wstring text;
    std::wstring caption;
    std::uint32_t style = kMbOk | kMbIconWarning | kMbSetForeground;
};

// The warning boxes shown so far, each on a thread of its own that owns copies of its texts and
// ends when the user closes the box. Destroying the object closes every box still open.
class CWarningBoxes {
public:
    CWarningBoxes() = default;
    ~CWarningBoxes();
    CWarningBoxes(const CWarningBoxes&) = delete;
    CWarningBoxes& operator=(const CWarningBoxes&) = delete;

    // Starts the box's thread and returns at once; a thread that cannot start shows nothing.
    void Open(const WarningBoxRequest& request);

    // Boxes whose threads still run.
    std::size_t OpenCount();

private:
    struct Thread {
        std::intptr_t handle = 0;
        unsigned long id = 0;
    };
    void ReleaseFinished();

    std::vector<Thread> threads_;
};
