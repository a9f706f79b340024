#include "core/line_reader.h"

#include <cstring>

CLineReader::CLineReader(IReadFile& file, std::size_t blockSize) : file_(file), block_(blockSize > 0 ? blockSize : 1)
{
}

bool CLineReader::Next(std::string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (begin_ == end_ && !Refill()) {
            break;
        }
        any = true;
        const char* start = block_.data() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (feed == nullptr) {
            line.append(start, end_ - begin_);
            begin_ = end_;
            continue;
        }
        line.append(start, static_cast<std::size_t>(feed - start));
        begin_ += static_cast<std::size_t>(feed - start) + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    }
    // The last line lacks its line feed; a carriage return there is what was left of its line end.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return any;
}

bool CLineReader::Refill()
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
