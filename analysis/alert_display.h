#pragma once
// The system side of the balloon and warning box channels (alert_channel.h): a balloon from the
// notification icon and warning boxes that run on threads of their own. The channels fill the
// requests in portable code; the Win32 side passes them to Shell_NotifyIconW and MessageBoxW,
// and natively they are recorded (alert_display_record.h) so that tests see what was asked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using NotificationWindow = void*;  // the HWND that owns the notification icon

// The values of the Windows SDK, checked against it on the Win32 side.
constexpr std::uint32_t kNimModify = 0x1;        // NIM_MODIFY
constexpr std::uint32_t kNifInfo = 0x10;         // NIF_INFO
constexpr std::uint32_t kNiifInfo = 0x1;         // NIIF_INFO
constexpr std::uint32_t kNiifWarning = 0x2;      // NIIF_WARNING
constexpr std::uint32_t kNiifError = 0x3;        // NIIF_ERROR
constexpr std::uint32_t kMbOk = 0x0;             // MB_OK
constexpr std::uint32_t kMbIconError = 0x10;     // MB_ICONERROR
constexpr std::uint32_t kMbIconWarning = 0x30;   // MB_ICONWARNING
constexpr std::uint32_t kMbIconInformation = 0x40;  // MB_ICONINFORMATION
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

// What became of a warning box asked for.
enum class WarningBoxOutcome {
    kOpened,           // on a thread of its own
    kWaiting,          // the key's box is open: this one shows when that box closes
    kReplacedWaiting,  // the same, in place of the one that was waiting
    kNotStarted,       // no thread could be started: nothing shows
};

// What a box's thread shares with the user-interface thread; each platform has its own.
struct WarningBoxSlot;

// The warning boxes, at most one open per key (a drive), each on a thread of its own that owns
// copies of its texts. While a key's box is open, the newest box asked for under that key waits
// and is shown by the same thread once the user closes the open one; so a value that changes at
// every poll costs one thread, not one per poll. Destroying the object closes every box still
// open; the ones waiting are not shown.
class WarningBoxes {
public:
    WarningBoxes() = default;
    ~WarningBoxes();
    WarningBoxes(const WarningBoxes&) = delete;
    WarningBoxes& operator=(const WarningBoxes&) = delete;

    // Returns at once.
    WarningBoxOutcome Open(std::size_t key, const WarningBoxRequest& request);

    // Whether the key's box is open (or waiting for the one before it to close).
    bool IsOpen(std::size_t key);

    // Box threads that still run.
    std::size_t OpenCount();

private:
    struct Thread {
        std::intptr_t handle = 0;
        unsigned long id = 0;
        std::size_t key = 0;
        std::shared_ptr<WarningBoxSlot> slot;
    };
    void ReleaseFinished();
    Thread* ShowingThread(std::size_t key);

    std::vector<Thread> threads_;
};
