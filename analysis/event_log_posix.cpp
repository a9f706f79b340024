#include "analysis/event_log.h"

namespace {

// Natively there is no event log: events go nowhere unless a test records them.
class NoEventLog : public IEventLog {
public:
    bool Report(const EventKind&, const std::vector<std::wstring>&) override { return true; }
};

}  // namespace

IEventLog& PlatformEventLog()
{
    static NoEventLog log;
    return log;
}
