#pragma once
// The Windows event log as the monitor writes it: the source "QXMonitor" in the Application log,
// registered on first start when missing, and events of the kinds of event_ids.h with their
// inserts. The Win32 side is RegisterEventSourceW / ReportEventW; natively the events are
// recorded for tests.
#include "analysis/event_ids.h"
#include "util/registry_access.h"

#include <string>
#include <vector>

constexpr wchar_t kEventSourceName[] = L"QXMonitor";
// Below HKEY_LOCAL_MACHINE.
constexpr wchar_t kEventSourceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\QXMonitor";
// Error, warning and information events (EVENTLOG_ERROR_TYPE | WARNING | INFORMATION).
constexpr std::uint32_t kEventTypesSupported = 0x7;

// Writes EventMessageFile (REG_EXPAND_SZ, the program's own path, whose message table holds the
// texts) and TypesSupported (REG_DWORD 7) when the source is not registered, or is registered
// for another file. False, with a trace line, when the registry refuses.
bool RegisterEventLogSource(IRegistry& registry, const std::wstring& programPath);

class IEventLog {
public:
    virtual ~IEventLog() = default;
    // False, with a trace line, when the event could not be written.
    virtual bool Report(const EventKind& kind, const std::vector<std::wstring>& inserts) = 0;
};

// The program's event log: the system's (event_log_win.cpp, event_log_posix.cpp), unless a test
// put another in place (nullptr restores it; not owned).
IEventLog& EventLog();
IEventLog& PlatformEventLog();
void SetEventLogForTesting(IEventLog* log);
