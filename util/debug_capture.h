#pragma once
// Records the debug log's flushed texts while it lives, for tests of exact trace lines.
#include "util/debug_log.h"

#include <string>
#include <vector>

class ScopedDebugCapture {
public:
    ScopedDebugCapture()
        : previous_(SetDebugTap([this](const std::string& text) { texts_.push_back(text); }))
    {
    }
    ~ScopedDebugCapture() { SetDebugTap(std::move(previous_)); }
    ScopedDebugCapture(const ScopedDebugCapture&) = delete;
    ScopedDebugCapture& operator=(const ScopedDebugCapture&) = delete;

    // One entry per flush, newline included.
    const std::vector<std::string>& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
    DebugTap previous_;
};
