#include "util/single_instance.h"

#include <windows.h>

bool ClaimSingleInstance(const wchar_t* name)
{
    // Never closed: the system releases the mutex when the process ends, which is the marker.
    CreateMutexW(nullptr, TRUE, name);
    return GetLastError() != ERROR_ALREADY_EXISTS;
}
