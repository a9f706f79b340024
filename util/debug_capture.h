#pragma once
// Records the debug log's lines while it lives, for tests of exact trace lines: one entry per
// line, whether the line went out alone or in a batch.
#include "util/debug_log.h"

#include <string>
#include <vector>

class ScopedDebugCapture {
public:
    ScopedDebugCapture()
        : previous_(SetDebugTap([this](const std::string& text) { Split(text); }))
    {
    }
    ~ScopedDebugCapture() { SetDebugTap(std::move(previous_)); }
    ScopedDebugCapture(const ScopedDebugCapture&) = delete;
    ScopedDebugCapture& operator=(const ScopedDebugCapture&) = delete;

    // One entry per line, newline included; a text without a line end is one entry.
    const std::vector<std::string>& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    void Split(const std::string& text)
    {
        std::size_t begin = 0;
        while (begin < text.size()) {
            const std::size_t end = text.find('\n', begin);
            const std::size_t next = end == std::string::npos ? text.size() : end + 1;
            texts_.push_back(text.substr(begin, next - begin));
            begin = next;
        }
    }

    std::vector<std::string> texts_;
    DebugTap previous_;
};
