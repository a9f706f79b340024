#pragma once
// Win32 build only: the logon start's system calls.
#include "monitor/logon_start.h"

// GetVersionExW, GetModuleFileNameW, CreateProcessW with WaitForSingleObject, and the Run key
// through the program's registry (util/registry_access.h).
ILogonStartPlatform& SystemLogonStartPlatform();
