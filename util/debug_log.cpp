#include "util/debug_log.h"

#include <utility>

namespace {

DebugTap& Tap()
{
    static DebugTap tap;
    return tap;
}

int g_batchDepth = 0;

basic_outputdebug_stream<char>& Stream()
{
    static basic_outputdebug_stream<char> stream;
    return stream;
}

}  // namespace

DebugTap SetDebugTap(DebugTap tap)
{
    return std::exchange(Tap(), std::move(tap));
}

void PassToDebugTap(const std::string& text)
{
    if (Tap()) {
        Tap()(text);
    }
}

bool IsDebugBatching()
{
    return g_batchDepth > 0;
}

std::ostream& DebugLog()
{
    return Stream();
}

void DebugLine(std::string_view line)
{
    Stream().Buffer().PutLine(line.data(), line.size());
}

void FlushDebugLog()
{
    Stream().Buffer().HandOverHeld();
}

ScopedDebugBatch::ScopedDebugBatch()
{
    ++g_batchDepth;
}

// A text written without its flush stays pending: it is part of a line not yet ended.
ScopedDebugBatch::~ScopedDebugBatch()
{
    if (--g_batchDepth == 0) {
        FlushDebugLog();
    }
}
