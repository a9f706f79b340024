#include "util/debug_log.h"

#include <utility>

namespace {

DebugTap& Tap()
{
    static DebugTap tap;
    return tap;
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

std::ostream& DebugLog()
{
    static basic_outputdebug_stream<char> stream;
    return stream;
}

void DebugLine(std::string_view line)
{
    std::streambuf& buffer = *DebugLog().rdbuf();
    buffer.sputn(line.data(), static_cast<std::streamsize>(line.size()));
    buffer.sputc('\n');
    buffer.pubsync();
}
