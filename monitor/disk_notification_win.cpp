/*
 * Asks the system to send a window the device messages of the disk interface class, and holds the
 * one handle that must be given back.
 */
#include "monitor/disk_notification_win.h"

#include "util/debug_log.h"

#include <dbt.h>

namespace {

// GUID_DEVINTERFACE_DISK.
constexpr GUID kDiskInterface = {0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

}  // namespace

bool DiskNotification::Register(HWND window)
{
    // Gives back an earlier handle first; overwriting it would lose the only means to end that
    // registration.
    Unregister();
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kDiskInterface;
    handle_ = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (handle_ == nullptr) {
        DebugLog() << "RegisterDeviceNotification Failed! " << GetLastError() << std::endl;
        return false;
    }
    return true;
}

void DiskNotification::Unregister()
{
    if (handle_ != nullptr) {
        UnregisterDeviceNotification(handle_);
        // Cleared so that the destructor's call, or a repeated one, does nothing.
        handle_ = nullptr;
    }
}
