#include "core/history_file_end.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 4096;
// A row is a few hundred bytes; the trace shows no more of an unfinished line than this.
constexpr std::size_t kShownBytes = 512;

// Where the last line feed ends and how many line feeds (at most wanted) lie before that point,
// read backwards in blocks; false when the file cannot be read.
bool ScanLineFeeds(IAppendFile& file, std::uint64_t size, int wanted, std::uint64_t& wholeEnd, int& lines)
{
    std::vector<char> block(kBlockSize);
    std::uint64_t end = size;
    wholeEnd = 0;
    lines = 0;
    wanted = std::max(wanted, 1);
    while (end > 0 && lines < wanted) {
        const std::uint64_t begin = end > kBlockSize ? end - kBlockSize : 0;
        const auto length = static_cast<std::size_t>(end - begin);
        if (file.ReadAt(begin, block.data(), length) != length) {
            return false;
        }
        for (std::size_t i = length; i > 0 && lines < wanted; --i) {
            if (block[i - 1] == '\n') {
                if (lines == 0) {
                    wholeEnd = begin + i;
                }
                ++lines;
            }
        }
        end = begin;
    }
    return true;
}

std::string Printable(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

void Drop(IAppendFile& file, std::uint64_t from, std::uint64_t size, HistoryFileMend& mend)
{
    mend.keep = from;
    mend.dropped = size - from;
    std::string start(static_cast<std::size_t>(std::min<std::uint64_t>(mend.dropped, kShownBytes)), '\0');
    start.resize(file.ReadAt(from, &start[0], start.size()));
    mend.droppedText = Printable(start) + (start.size() < mend.dropped ? "..." : "");
}

}  // namespace

HistoryFileMend PlanHistoryFileMend(IAppendFile& file, int headerLines)
{
    HistoryFileMend mend;
    const std::uint64_t size = file.Size();
    mend.keep = size;
    if (size == 0) {
        mend.header = true;
        return mend;
    }
    char last = 0;
    std::uint64_t wholeEnd = 0;
    int lines = 0;
    if (file.ReadAt(size - 1, &last, 1) != 1 || !ScanLineFeeds(file, size, headerLines, wholeEnd, lines)) {
        mend.readable = false;
        return mend;
    }
    if (wholeEnd == size) {
        return mend;
    }
    // A carriage return is what the line end left: the line before it is whole.
    const bool lacksLineFeed = last == '\r';
    if (lines + (lacksLineFeed ? 1 : 0) < headerLines) {
        Drop(file, 0, size, mend);
        mend.header = true;
    } else if (lacksLineFeed) {
        mend.lineFeed = true;
    } else {
        Drop(file, wholeEnd, size, mend);
    }
    return mend;
}
