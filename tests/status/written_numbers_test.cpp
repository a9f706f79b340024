// The number fields of a row in their written form, read at once, against the plain rule they
// stand for: "," then 1 to 16 digits, no leading zero but for "0" itself, exactly count fields.
// Rows of every length around the block and mask sizes, fields ending anywhere in a block.
#include "status/written_numbers.h"
#include "tests/status/written_numbers_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

void ExpectAsTheRule(const std::string& row, std::size_t from, std::size_t count)
{
    std::vector<std::uint64_t> values(count + 1, 7);
    const bool read = ReadWrittenNumbers(row, from, values.data(), count);
    const auto expected = WrittenNumbersByTheRule(row, from, count);
    ASSERT_EQ(read, expected.has_value()) << "\"" << row << "\" from " << from << " count " << count;
    if (read) {
        values.resize(count);
        ASSERT_EQ(values, *expected) << "\"" << row << "\"";
    }
}

const std::string kTime = "2009-Jan-05 13:45:12";

TEST(WrittenNumbers, TakesTheWrittenFormOnly)
{
    struct Case {
        std::string numbers;
        std::size_t count;
        bool read;
    };
    const Case cases[] = {
        {",0", 1, true},
        {",1,2,3", 3, true},
        {",1,2,3", 2, false},  // more fields than asked for
        {",1,2,3", 4, false},  // fewer
        {",9999999999999999", 1, true},
        {",10000000000000000", 1, false},  // 17 digits
        {",00", 1, false},
        {",01", 1, false},
        {",10", 1, true},
        {",1,,2", 2, false},
        {",1,2,", 2, false},
        {",1,2,", 3, false},
        {"1,2", 2, false},
        {",,1", 1, false},
        {", 1", 1, false},
        {",1 ", 1, false},
        {",1\r", 1, false},
        {",+1", 1, false},
        {",-1", 1, false},
        {",/", 1, false},  // the bytes either side of the digits
        {",:", 1, false},
        {",\xb0", 1, false},
        {",\xb9", 1, false},
        {std::string(",1\0", 3), 1, false},
        {",", 1, false},
    };
    for (const Case& c : cases) {
        const std::string row = kTime + c.numbers;
        std::uint64_t values[8] = {};
        EXPECT_EQ(ReadWrittenNumbers(row, kTime.size(), values, c.count), c.read) << "\"" << c.numbers << "\"";
        ExpectAsTheRule(row, kTime.size(), c.count);
    }
    std::uint64_t values[3] = {};
    ASSERT_TRUE(ReadWrittenNumbers(kTime + ",4294967296,0,18446744073709", kTime.size(), values, 3));
    EXPECT_EQ(values[0], 4294967296u);
    EXPECT_EQ(values[1], 0u);
    EXPECT_EQ(values[2], 18446744073709u);
}

TEST(WrittenNumbers, RefusesAStartItMayNotReadBefore)
{
    std::uint64_t value = 0;
    EXPECT_FALSE(ReadWrittenNumbers(std::string(15, 'x') + ",1", 15, &value, 1));
    EXPECT_TRUE(ReadWrittenNumbers(std::string(16, 'x') + ",1", 16, &value, 1));
    EXPECT_FALSE(ReadWrittenNumbers(kTime, kTime.size(), &value, 1));
    EXPECT_FALSE(ReadWrittenNumbers(kTime + ",1", kTime.size(), &value, 0));
}

// Every number of digits, ending at every offset of a 16-byte block, in rows from a few bytes
// to past the longest read by masks, and with a byte out of place anywhere.
TEST(WrittenNumbers, AgreesWithTheRuleOverGeneratedRows)
{
    std::mt19937 random(6);
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    static const char kOthers[] = ",,0 /:a\r-+\xff\x80";
    int read = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::size_t prefix = kWrittenNumbersOffset + below(24);
        std::string row(prefix, 'x');
        const std::size_t count = 1 + below(i % 50 == 0 ? 40 : 20);
        for (std::size_t f = 0; f < count; ++f) {
            row += ',';
            const std::size_t digits = below(8) == 0 ? 1 + below(19) : 1 + below(11);
            row += static_cast<char>('1' + below(9));
            for (std::size_t d = 1; d < digits; ++d) {
                row += static_cast<char>('0' + below(10));
            }
            if (below(30) == 0) {
                row.back() = '0';
                row += below(2) == 0 ? "" : "0";
            }
        }
        if (below(4) == 0) {
            row[prefix + below(row.size() - prefix)] = kOthers[below(sizeof kOthers - 1)];
        }
        const std::size_t asked = below(10) == 0 ? count + below(3) - 1 : count;
        ExpectAsTheRule(row, prefix, asked);
        read += WrittenNumbersByTheRule(row, prefix, asked).has_value() ? 1 : 0;
    }
    EXPECT_GT(read, 15000) << "the generator reaches rows in the written form";
    EXPECT_LT(read, 35000) << "and rows outside it";
}

}  // namespace
