#pragma once
// A named mutex the test holds itself, as a first running copy of a program would.
#include <windows.h>

class HeldMutex {
public:
    explicit HeldMutex(const wchar_t* name)
        : handle_(CreateMutexW(nullptr, TRUE, name)),
          is_new_(handle_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS)
    {
    }
    ~HeldMutex()
    {
        if (handle_ != nullptr) {
            ReleaseMutex(handle_);
            CloseHandle(handle_);
        }
    }
    HeldMutex(const HeldMutex&) = delete;
    HeldMutex& operator=(const HeldMutex&) = delete;

    // False when some other process had the name already: the test would not be alone.
    bool IsNew() const { return is_new_; }

private:
    HANDLE handle_;
    bool is_new_;
};
