#pragma once
// How the end of a history log is made whole before rows are appended to it. A last line without
// its line feed was never finished (the program or the system ended while writing it): it is cut
// away, so that no torn row is read back and the next row starts a line of its own. A last line
// that lacks only the line feed holds its whole text and gets the line feed. A file left with less
// than its header lines is started again with the header.
#include "core/history_file.h"

#include <cstdint>
#include <string>

struct HistoryFileMend {
    bool readable = true;        // false: the end could not be read and is left as it is
    std::uint64_t keep = 0;      // bytes to keep, the file's size when nothing is cut
    bool header = false;         // nothing is kept: the header is written first
    bool lineFeed = false;       // the last line lacks only its line feed
    std::uint64_t dropped = 0;   // bytes cut away
    std::string droppedText;     // their start, control bytes written as \xNN, for the trace
};

HistoryFileMend PlanHistoryFileMend(IAppendFile& file, int headerLines);
