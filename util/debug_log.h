#pragma once
// The single debug log stream. Every diagnostic trace line of both programs goes here: writers
// end each message with a newline and a flush, and each flush is one debugger output line.
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Passes one flushed text to the debugger output (OutputDebugStringA under Windows; natively
// standard error, when QX_DEBUG_STDERR is set).
void WriteDebuggerOutput(const std::string& text);

// Sees every flushed text after it went to the debugger output; tests capture trace lines with
// it (see ScopedDebugCapture). Returns the tap it replaces.
using DebugTap = std::function<void(const std::string&)>;
DebugTap SetDebugTap(DebugTap tap);
void PassToDebugTap(const std::string& text);

// No put area: every character goes to the pending text, and sync hands the whole pending text
// over in one call.
template <class Ch, class Traits = std::char_traits<Ch>>
class basic_outputdebug_streambuf : public std::basic_streambuf<Ch, Traits> {
public:
    using int_type = typename Traits::int_type;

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
        if (!pending_.empty()) {
            WriteDebuggerOutput(pending_);
            PassToDebugTap(pending_);
            pending_.clear();
        }
        return 0;
    }

private:
    std::basic_string<Ch, Traits> pending_;
};

template <class Ch, class Traits = std::char_traits<Ch>>
class basic_outputdebug_stream : public std::basic_ostream<Ch, Traits> {
public:
    basic_outputdebug_stream() : std::basic_ostream<Ch, Traits>(&buffer_) {}

private:
    basic_outputdebug_streambuf<Ch, Traits> buffer_;
};

// Created on the first call, destroyed at exit after every single object created later.
std::ostream& DebugLog();

// One trace line, the same output as DebugLog() << line << std::endl, handed to the stream's
// buffer without the formatting machinery: for lines written by the hundred thousand.
void DebugLine(std::string_view line);
