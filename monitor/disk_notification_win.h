#pragma once
// The main window's registration for disk arrivals and removals (WM_DEVICECHANGE of the disk
// device interface). Without it a window hears of volumes only, not of a disk without one.
#include <windows.h>

class DiskNotification {
public:
    DiskNotification() = default;
    ~DiskNotification() { Unregister(); }
    DiskNotification(const DiskNotification&) = delete;
    DiskNotification& operator=(const DiskNotification&) = delete;

    // False, with a trace line, when the system refuses; the volume messages then still come.
    bool Register(HWND window);
    void Unregister();

private:
    HDEVNOTIFY handle_ = nullptr;
};
