#pragma once
// The single debug log stream. Every diagnostic trace line of both programs goes here: writers
// end each message with a newline and a flush, and each flush is one debugger output call, except
// inside a ScopedDebugBatch, where the flushed lines gather and go out together.
#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Passes one text to the debugger output (OutputDebugStringA under Windows; natively standard
// error, when QX_DEBUG_STDERR is set).
void WriteDebuggerOutput(const std::string& text);

// Sees every text after it went to the debugger output; tests capture trace lines with it (see
// ScopedDebugCapture). Returns the tap it replaces.
using DebugTap = std::function<void(const std::string&)>;
DebugTap SetDebugTap(DebugTap tap);
void PassToDebugTap(const std::string& text);

// The most a batch hands over in one call, in whole lines (a single longer line goes alone).
constexpr std::size_t kDebugBatchBytes = 32 * 1024;

// True while a ScopedDebugBatch lives.
bool IsDebugBatching();

// No put area: every character goes to the pending text. sync hands the pending text over in one
// call, together with the lines a batch held back.
template <class Ch, class Traits = std::char_traits<Ch>>
class basic_outputdebug_streambuf : public std::basic_streambuf<Ch, Traits> {
public:
    using int_type = typename Traits::int_type;

    // What the program wrote before it ends is not lost; the tap may be gone by then.
    ~basic_outputdebug_streambuf() override
    {
        if (!held_.empty()) {
            WriteDebuggerOutput(held_);
        }
    }

    // Hands the lines a batch held back over now.
    void HandOverHeld()
    {
        if (!held_.empty()) {
            WriteDebuggerOutput(held_);
            PassToDebugTap(held_);
            held_.clear();
        }
    }

    // One whole line and its line end, handed on as a flush after writing them would: straight
    // to the held lines when nothing is pending, which saves a copy of each line of a batch.
    void PutLine(const Ch* s, std::size_t n)
    {
        if (!pending_.empty()) {
            xsputn(s, static_cast<std::streamsize>(n));
            overflow(Traits::to_int_type(Ch('\n')));
            sync();
            return;
        }
        if (held_.size() + n + 1 > kDebugBatchBytes) {
            HandOverHeld();
        }
        held_.append(s, n);
        held_.push_back(Ch('\n'));
        if (!IsDebugBatching() || held_.size() >= kDebugBatchBytes) {
            HandOverHeld();
        }
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!Traits::eq_int_type(c, Traits::eof())) {
            pending_.push_back(Traits::to_char_type(c));
        }
        return Traits::not_eof(c);
    }

    std::streamsize xsputn(const Ch* s, std::streamsize n) override
    {
        pending_.append(s, static_cast<std::size_t>(n));
        return n;
    }

    int sync() override
    {
        if (pending_.empty()) {
            return 0;
        }
        if (held_.size() + pending_.size() > kDebugBatchBytes) {
            HandOverHeld();  // the held lines fill one call; the new line starts the next
        }
        held_ += pending_;
        pending_.clear();
        if (!IsDebugBatching() || held_.size() >= kDebugBatchBytes) {
            HandOverHeld();
        }
        return 0;
    }

private:
    std::basic_string<Ch, Traits> pending_;  // written since the last flush
    std::basic_string<Ch, Traits> held_;     // whole flushed lines a batch keeps back
};

template <class Ch, class Traits = std::char_traits<Ch>>
class basic_outputdebug_stream : public std::basic_ostream<Ch, Traits> {
public:
    basic_outputdebug_stream() : std::basic_ostream<Ch, Traits>(&buffer_) {}
    basic_outputdebug_streambuf<Ch, Traits>& Buffer() { return buffer_; }

private:
    basic_outputdebug_streambuf<Ch, Traits> buffer_;
};

// Created on the first call, destroyed at exit after every single object created later.
std::ostream& DebugLog();

// One trace line, the same output as DebugLog() << line << std::endl, handed to the stream's
// buffer without the formatting machinery: for lines written by the hundred thousand.
void DebugLine(std::string_view line);

// Hands over the lines a batch holds back. Called before anything that may end the process (a
// message box, the program's return), so that a debug viewer has every line up to there.
void FlushDebugLog();

// While one lives (they nest), the debug log's flushed lines gather and go to the debugger output
// together, kDebugBatchBytes at most per call, in the same order and text; the last one's end
// hands the rest over. For loops that trace once per item: a debugger output call costs far more
// than building its line.
class ScopedDebugBatch {
public:
    ScopedDebugBatch();
    ~ScopedDebugBatch();
    ScopedDebugBatch(const ScopedDebugBatch&) = delete;
    ScopedDebugBatch& operator=(const ScopedDebugBatch&) = delete;
};
