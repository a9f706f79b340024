#pragma once
// The monitor's events in the Windows event log: source "QXMonitor", Application log. Each id
// here is the message id of resources/qx_events.mc (severity in the top two bits, as the
// message compiler lays it out); Event Viewer shows the low 16 bits. The ids are stable.
#include <cstdint>

enum class EventType { Information, Warning, Error };

struct EventKind {
    std::uint32_t id;
    EventType type;
    int inserts;  // %1 ... %n in its text
    const char* name;
};

constexpr std::uint32_t kEventSeverityInformational = 0x40000000;
constexpr std::uint32_t kEventSeverityWarning = 0x80000000;
constexpr std::uint32_t kEventSeverityError = 0xC0000000;

constexpr EventKind kEventStarted{kEventSeverityInformational | 1000, EventType::Information, 1, "started"};
constexpr EventKind kEventStopped{kEventSeverityInformational | 1001, EventType::Information, 0, "stopped"};
constexpr EventKind kEventVerdictCaution{kEventSeverityWarning | 2001, EventType::Warning, 3, "verdict Caution"};
constexpr EventKind kEventVerdictBad{kEventSeverityError | 2002, EventType::Error, 3, "verdict Bad"};
constexpr EventKind kEventVerdictRecovered{kEventSeverityInformational | 2003, EventType::Information, 3,
                                           "verdict recovered"};
constexpr EventKind kEventValueChanged{kEventSeverityWarning | 2010, EventType::Warning, 3, "watched value changed"};
constexpr EventKind kEventDriveLost{kEventSeverityWarning | 3001, EventType::Warning, 2, "drive stopped answering"};
constexpr EventKind kEventDriveBack{kEventSeverityInformational | 3002, EventType::Information, 2,
                                    "drive answers again"};
constexpr EventKind kEventHistoryUnwritable{kEventSeverityError | 4001, EventType::Error, 2,
                                            "history log cannot be written"};
constexpr EventKind kEventReadFailed{kEventSeverityError | 4002, EventType::Error, 1, "reading the drives failed"};
constexpr EventKind kEventMetricsUnwritable{kEventSeverityError | 4003, EventType::Error, 2,
                                            "metrics file cannot be written"};

constexpr EventKind kEventKinds[] = {
    kEventStarted,     kEventStopped,   kEventVerdictCaution, kEventVerdictBad,        kEventVerdictRecovered,
    kEventValueChanged, kEventDriveLost, kEventDriveBack,      kEventHistoryUnwritable, kEventReadFailed,
    kEventMetricsUnwritable,
};

// The number Event Viewer shows.
constexpr std::uint32_t EventNumber(const EventKind& kind)
{
    return kind.id & 0xFFFF;
}
