#pragma once
// Native build only: how often the debugger output was called, and with how many bytes, since the
// program started.
#include <cstdint>

struct DebuggerOutputCount {
    std::uint64_t calls = 0;
    std::uint64_t bytes = 0;
};

DebuggerOutputCount DebuggerOutputCounts();
