/*
 * Checks the parser of the flash table, whose lines hold five hexadecimal id bytes, a vendor name,
 * a whole-number kind and then pairs of part name and number. The in-memory tests parse text
 * through Load; the last two use the overload that takes a path. A malformed line is dropped
 * without ending the load, so the tests recognise it by the missing entry.
 */
#include "drive/flash_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using Id = std::array<std::uint8_t, 5>;

// The loader's own result is not looked at here: the tests judge by the entries alone.
FlashTable Load(const std::string& text)
{
    std::istringstream stream(text);
    FlashTable table;
    LoadFlashTable(stream, table);
    return table;
}

std::vector<std::string> PartNames(const FlashEntry& entry)
{
    std::vector<std::string> names;
    for (const FlashPart& part : entry.parts) {
        names.push_back(part.name);
    }
    return names;
}

TEST(FlashTable, AWellFormedLine)
{
    const FlashTable table = Load("2C D7 94 3E 84 Micron 0 PARTA 16 PARTB 16\n");
    ASSERT_EQ(table.Entries().size(), 1u);
    const FlashEntry& entry = table.Entries()[0];
    EXPECT_EQ(entry.id, (Id{0x2C, 0xD7, 0x94, 0x3E, 0x84}));
    EXPECT_EQ(entry.name, "Micron");
    EXPECT_EQ(entry.kind, 0);
    ASSERT_EQ(entry.parts.size(), 2u);
    EXPECT_EQ(entry.parts[0].name, "PARTA");
    EXPECT_EQ(entry.parts[0].number, 16.0);
    EXPECT_EQ(entry.parts[1].name, "PARTB");
    EXPECT_EQ(entry.parts[1].number, 16.0);
}

TEST(FlashTable, FieldForms)
{
    struct Case {
        const char* name;
        std::string line;
        Id id;
        std::int32_t kind;
        std::vector<std::string> parts;
    };
    // An id field wider than a byte keeps its low 8 bits, so 12C becomes 2C, even with more than
    // sixteen digits. The carriage return must count as a blank. Pairs are read up to the first
    // one that is incomplete: "A 1 B x C 3" yields A, and C is not picked up again, yet the line
    // itself stays valid.
    const Case cases[] = {
        {"0x prefix and lower case", "0x2c 0XD7 94 3e 0x84 M 1 P 1", {0x2C, 0xD7, 0x94, 0x3E, 0x84}, 1, {"P"}},
        {"only the low 8 bits", "12C D7 FFFFFFFFFFFFFFFFFFFFFFFF02 0 1 M 0", {0x2C, 0xD7, 0x02, 0x00, 0x01}, 0, {}},
        {"tabs, many blanks, CR LF", "\tEC  D7\t55 B6 78   Samsung\t0 K9LBG08U0M 32\r", {0xEC, 0xD7, 0x55, 0xB6, 0x78}, 0,
         {"K9LBG08U0M"}},
        {"a final name without its number", "EC D7 55 B6 78 S 0 A 1 B 2.5 C", {0xEC, 0xD7, 0x55, 0xB6, 0x78}, 0,
         {"A", "B"}},
        {"a number that does not read ends the pairs", "EC D7 55 B6 78 S 0 A 1 B x C 3", {0xEC, 0xD7, 0x55, 0xB6, 0x78},
         0, {"A"}},
        {"other kinds are kept", "EC D7 55 B6 78 S -7", {0xEC, 0xD7, 0x55, 0xB6, 0x78}, -7, {}},
    };
    for (const Case& c : cases) {
        const FlashTable table = Load(c.line);
        // An ASSERT, because the checks below index entry 0, which does not exist if the line was
        // dropped.
        ASSERT_EQ(table.Entries().size(), 1u) << c.name;
        EXPECT_EQ(table.Entries()[0].id, c.id) << c.name;
        EXPECT_EQ(table.Entries()[0].kind, c.kind) << c.name;
        EXPECT_EQ(PartNames(table.Entries()[0]), c.parts) << c.name;
    }
}

TEST(FlashTable, MalformedLinesAreSkipped)
{
    // The fields are not equally lenient: an id with too many digits is cut to its low bits,
    // whereas a kind that does not fit 32 bits rejects the whole line. Parts are optional, but the
    // first seven fields are not.
    const char* lines[] = {
        "",
        "   \t",
        "# a comment",
        "EC D7 55 B6 78 Samsung",             // no kind
        "EC D7 55 B6",                        // too few fields
        "EC D7 55 B6 G8 Samsung 0",           // not hexadecimal
        "EC D7 55 B6 0x Samsung 0",           // prefix without digits
        "EC D7 55 B6 -78 Samsung 0",          // sign
        "EC D7 55 B6 78 Samsung zero",        // kind not a number
        "EC D7 55 B6 78 Samsung 1.5",         // kind not an integer
        "EC D7 55 B6 78 Samsung 99999999999", // kind beyond 32 bits
        "\xFF\xFE\x00\x01",
    };
    for (const char* line : lines) {
        EXPECT_TRUE(Load(std::string(line) + "\n").Entries().empty()) << line;
    }
}

TEST(FlashTable, EveryGoodLineInFileOrderDuplicatesIncluded)
{
    // First and Second share one id and both stay, so whoever looks up an id has to expect several
    // matches. The empty and the bad line between them do not stop the load.
    const FlashTable table = Load("EC D7 55 B6 78 First 0\n\nbad line\nEC D7 55 B6 78 Second 1\n2C 00 00 00 00 Third 0");
    ASSERT_EQ(table.Entries().size(), 3u);
    EXPECT_EQ(table.Entries()[0].name, "First");
    EXPECT_EQ(table.Entries()[1].name, "Second");
    EXPECT_EQ(table.Entries()[2].name, "Third") << "the last line needs no line feed";
}

// Loading does not clear the table, so one table can collect several sources; a caller that wants
// a fresh start passes an empty one.
TEST(FlashTable, LoadingAppends)
{
    FlashTable table = Load("EC D7 55 B6 78 First 0\n");
    std::istringstream more("EC D7 55 B6 78 Second 0\n");
    LoadFlashTable(more, table);
    EXPECT_EQ(table.Entries().size(), 2u);
}

TEST(FlashTable, AMissingFileIsNoError)
{
    FlashTable table;
    const auto missing = std::filesystem::temp_directory_path() / "qx-no-such-dir" / "FlashData.dat";
    // False tells the caller that nothing was read, and the table remains usable and empty.
    EXPECT_FALSE(LoadFlashTable(missing.wstring(), table));
    EXPECT_TRUE(table.Entries().empty());
}

// The build puts the shipped table next to this test, where the program looks for it.
TEST(FlashTable, TheShippedTable)
{
    FlashTable table;
    ASSERT_TRUE(LoadFlashTable(DefaultFlashTablePath(), table));
    EXPECT_GE(table.Entries().size(), 15u);
    bool jmf602Parts = false;
    std::set<std::string> vendors;
    for (const FlashEntry& entry : table.Entries()) {
        // The shipped data is held to a stricter rule than the parser, which accepts other kinds
        // and lines without parts.
        EXPECT_TRUE(entry.kind == kFlashKindMLC || entry.kind == kFlashKindSLC) << entry.name;
        EXPECT_FALSE(entry.parts.empty()) << entry.name;
        vendors.insert(entry.name);
        // The result accumulates over the loop, so one matching line is enough, wherever it
        // stands.
        jmf602Parts |= entry.id == Id{0xEC, 0xD7, 0x55, 0xB6, 0x78} && entry.name == "Samsung";
    }
    EXPECT_TRUE(jmf602Parts) << "the simulated 32 GB JMF602 drive's flash";
    // The set merges repeated vendors and compares exactly, so a new vendor in the shipped table
    // needs a change here, while more lines for these five do not.
    EXPECT_EQ(vendors, (std::set<std::string>{"Hynix", "Intel", "Micron", "Samsung", "Toshiba"}));
}

}  // namespace
