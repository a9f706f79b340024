/*
 * Runs in-memory text through LineReader and compares the lines it hands out. Lines() pulls from a
 * TextFile until Next returns false and puts "cut:" before a shortened line, so one list shows
 * content and cut state together. Several block sizes are tried because a line end can straddle
 * two reads.
 */
#include "core/line_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using testing::ElementsAre;

class TextFile : public IReadFile {
public:
    explicit TextFile(std::string text) : text_(std::move(text)) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        // at_ never passes text_.size(), so the unsigned subtraction cannot wrap; once all is
        // read, n is 0.
        const std::size_t n = std::min(size, text_.size() - at_);
        std::memcpy(buffer, text_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

std::vector<std::string> Lines(const std::string& text, std::size_t blockSize, std::size_t maximum = 100)
{
    TextFile file(text);
    LineReader reader(file, blockSize, maximum);
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line)) {
        lines.push_back(reader.LastLineWasCut() ? "cut:" + line : line);
    }
    return lines;
}

TEST(LoggerLineReader, LineEndsInEveryBlockSize)
{
    // A carriage return inside a line stays in it, while one at the very end of the file is
    // dropped.
    const std::string text = "a,b\r\nc\n\r\n\nd\re\r\nlast\r";
    for (std::size_t block = 1; block <= 9; ++block) {
        EXPECT_THAT(Lines(text, block), ElementsAre("a,b", "c", "", "", "d\re", "last")) << block;
    }
    EXPECT_THAT(Lines("", 4), ElementsAre());
    EXPECT_THAT(Lines("\n", 4), ElementsAre(""));
    EXPECT_THAT(Lines("x", 4), ElementsAre("x"));
    EXPECT_THAT(Lines(std::string("a\0b\n", 4), 2), ElementsAre(std::string("a\0b", 3)));
}

TEST(LoggerLineReader, OverlongLinesAreCutAndTheNextLinesStayWhole)
{
    const std::string longLine(1000, 'x');
    // Ten characters fit the maximum of 10 because the line end does not count; eleven lose the
    // last one.
    for (std::size_t block = 1; block <= 7; block += 3) {
        EXPECT_THAT(Lines(std::string(10, 'y') + "\r\n" + longLine + "\r\nz\r\n", block, 10),
                    ElementsAre(std::string(10, 'y'), "cut:" + std::string(10, 'x'), "z"))
            << block;
        EXPECT_THAT(Lines(std::string(11, 'y') + "\n" + longLine, block, 10),
                    ElementsAre("cut:" + std::string(10, 'y'), "cut:" + std::string(10, 'x')));
    }
}

}  // namespace
