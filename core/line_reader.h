#pragma once
// Whole lines of a text file read in large blocks. A line ends with a line feed, and a carriage
// return right before it belongs to the line end; the last line may lack the line feed.
#include "core/history_file.h"

#include <cstddef>
#include <string>
#include <vector>

class CLineReader {
public:
    explicit CLineReader(IReadFile& file, std::size_t blockSize = 64 * 1024);

    // The next line without its line end; false after the last.
    bool Next(std::string& line);

private:
    bool Refill();

    IReadFile& file_;
    std::vector<char> block_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};
