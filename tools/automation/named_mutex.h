#pragma once
// A named mutex the test holds itself, as a first running copy of a program would.
#include "util/scoped_handle_win.h"

#include <windows.h>

class HeldMutex {
public:
    explicit HeldMutex(const wchar_t* name)
        : handle_(CreateMutexW(nullptr, TRUE, name)),
          is_new_(handle_.IsValid() && GetLastError() != ERROR_ALREADY_EXISTS)
    {
    }
    ~HeldMutex()
    {
        if (handle_.IsValid()) {
            ReleaseMutex(handle_.Get());
        }
    }
    HeldMutex(const HeldMutex&) = delete;
    HeldMutex& operator=(const HeldMutex&) = delete;

    // False when some other process had the name already: the test would not be alone.
    bool IsNew() const { return is_new_; }

private:
    ScopedKernelHandle handle_;
    bool is_new_;
};
