/*
 * Writes events through the Win32 event log calls. Report opens the source, gathers pointers to
 * the inserts and hands them over with the kind's id and type; a failure at either call leaves a
 * trace line and returns false.
 */
#include "analysis/event_log.h"

#include "util/debug_log.h"
#include "util/scoped_handle_win.h"

#include <windows.h>

namespace {

WORD EventTypeOf(EventType type)
{
    switch (type) {
    case EventType::Warning:
        return EVENTLOG_WARNING_TYPE;
    case EventType::Error:
        return EVENTLOG_ERROR_TYPE;
    case EventType::Information:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return EVENTLOG_INFORMATION_TYPE;
}

// One source handle per event: events are rare (a start, a change, a failure), and a handle
// kept open would outlive a service restart of the event log.
class SystemEventLog : public IEventLog {
public:
    bool Report(const EventKind& kind, const std::vector<std::wstring>& inserts) override
    {
        const ScopedEventSource source(RegisterEventSourceW(nullptr, kEventSourceName));
        if (!source) {
            DebugLog() << "RegisterEventSource Failed : " << GetLastError() << std::endl;
            return false;
        }
        // These pointers borrow the buffers of inserts, which must stay unchanged until
        // ReportEventW returns.
        std::vector<LPCWSTR> strings;
        for (const std::wstring& insert : inserts) {
            strings.push_back(insert.c_str());
        }
        // The id goes in whole, severity bits included, because it is the message id:
        // kEventVerdictBad is 0xC00007D2, not 2002.
        const BOOL reported = ReportEventW(source.Get(), EventTypeOf(kind.type), 0, kind.id, nullptr,
                                           static_cast<WORD>(strings.size()), 0,
                                           strings.empty() ? nullptr : strings.data(), nullptr);
        if (!reported) {
            // Read before the trace line is written, as the logging may itself change the last
            // error.
            const DWORD error = GetLastError();
            DebugLog() << "ReportEvent Failed : " << error << std::endl;
            return false;
        }
        return true;
    }
};

}  // namespace

IEventLog& PlatformEventLog()
{
    static SystemEventLog log;
    return log;
}
