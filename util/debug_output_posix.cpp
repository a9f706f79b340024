#include "util/debug_log.h"

#include <cstdio>
#include <cstdlib>

void WriteDebuggerOutput(const std::string& text)
{
    static const bool to_stderr = std::getenv("QX_DEBUG_STDERR") != nullptr;
    if (to_stderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}
