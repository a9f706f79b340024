/*
 * Cuts blocks of a file into lines, joining the pieces of a line that crosses a block border. The
 * bytes from begin_ to end_ are those read but not yet given out, and Refill is called only when
 * none are left.
 */
#include "core/line_reader.h"

#include <cstring>

LineReader::LineReader(IReadFile& file, std::size_t blockSize, std::size_t maximumLength)
    : file_(file), block_(blockSize > 0 ? blockSize : 1), maximumLength_(maximumLength)
{
}

bool LineReader::Next(std::string& line)
{
    line.clear();
    cut_ = false;
    unfinished_ = false;
    lastByte_ = 0;
    bool any = false;
    for (;;) {
        if (begin_ == end_ && !Refill()) {
            break;
        }
        any = true;
        const char* start = block_.data() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (feed == nullptr) {
            Append(line, start, end_ - begin_);
            begin_ = end_;
            continue;
        }
        Append(line, start, static_cast<std::size_t>(feed - start));
        begin_ += static_cast<std::size_t>(feed - start) + 1;
        EndLine(line);
        return true;
    }
    // The last line lacks its line feed; a carriage return there is what was left of its line end.
    unfinished_ = any && lastByte_ != '\r';
    EndLine(line);
    return any;
}

void LineReader::EndLine(std::string& line)
{
    // In a cut line the last byte kept lies inside the text, so a carriage return there is no line
    // end.
    if (!cut_ && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // With a maximum of 4, "abcd\r" has become "abcd" and is whole, while "abcde" is shortened
    // here and marked as cut.
    if (line.size() > maximumLength_) {
        line.resize(maximumLength_);
        cut_ = true;
    }
}

void LineReader::Append(std::string& line, const char* start, std::size_t length)
{
    // Noted before cutting, because Next judges an unfinished line by its real last byte.
    if (length > 0) {
        lastByte_ = start[length - 1];
    }
    // One byte more than the maximum is kept, so that a line end's carriage return still fits.
    const std::size_t room = maximumLength_ + 1 > line.size() ? maximumLength_ + 1 - line.size() : 0;
    if (length > room) {
        line.append(start, room);
        cut_ = true;
        return;
    }
    line.append(start, length);
}

bool LineReader::Refill()
{
    if (atEnd_) {
        return false;
    }
    begin_ = 0;
    end_ = file_.Read(block_.data(), block_.size());
    if (end_ == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}
