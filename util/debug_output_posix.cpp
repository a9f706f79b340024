#include "util/debug_log.h"
#include "util/debug_output_record.h"

#include <cstdio>
#include <cstdlib>

namespace {

DebuggerOutputCount g_count;

}  // namespace

// Counts what the system would be handed, so that tests and the benchmark see its cost.
void WriteDebuggerOutput(const std::string& text)
{
    ++g_count.calls;
    g_count.bytes += text.size();
    static const bool to_stderr = std::getenv("QX_DEBUG_STDERR") != nullptr;
    if (to_stderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

DebuggerOutputCount DebuggerOutputCounts()
{
    return g_count;
}
