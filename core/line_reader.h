#pragma once
// Whole lines of a text file read in large blocks. A line ends with a line feed, and a carriage
// return right before it belongs to the line end; the last line may lack the line feed.
#include "core/history_file.h"

#include <cstddef>
#include <string>
#include <vector>

class LineReader {
public:
    // Lines longer than this are read past but not kept whole (see LastLineWasCut).
    static constexpr std::size_t kDefaultMaximumLength = 64 * 1024;

    explicit LineReader(IReadFile& file, std::size_t blockSize = 64 * 1024,
                         std::size_t maximumLength = kDefaultMaximumLength);

    // The next line without its line end; false after the last.
    bool Next(std::string& line);

    // Whether the line Next gave was longer than the maximum length and holds only its start: no
    // row of a history log is that long, and a file without line ends must not fill the memory.
    bool LastLineWasCut() const { return cut_; }

    // Whether the line Next gave is the file's last and ends with neither a line feed nor a
    // carriage return: its writing never finished.
    bool LastLineWasUnfinished() const { return unfinished_; }

private:
    bool Refill();
    void Append(std::string& line, const char* start, std::size_t length);
    void EndLine(std::string& line);

    IReadFile& file_;
    std::vector<char> block_;
    std::size_t maximumLength_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool cut_ = false;
    bool unfinished_ = false;
    char lastByte_ = 0;  // of the line so far, kept or not
};
