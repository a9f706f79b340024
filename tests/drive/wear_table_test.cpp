/*
 * Exercises the wear table from the bottom up: one line through ParseWearRule, one model against
 * one pattern through MatchModelPattern, then whole tables through LoadWearTable and Find. The
 * first tests take their input from string literals and so need no file. The ShippedWearTable
 * tests load the real data file afresh before each test and look up model names in it. Where it
 * matters which line was chosen, they compare the address of the found rule with that of a rule in
 * the table, as two lines could hold equal values.
 */
#include "drive/wear_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Parses a table from text instead of a file. The result of LoadWearTable is not passed on, so
// callers judge a load by the rules the table then holds.
WearTable Load(const std::string& text)
{
    std::istringstream stream(text);
    WearTable table;
    LoadWearTable(stream, table);
    return table;
}

TEST(WearTable, WellFormedLines)
{
    // The same rule takes all three lines in turn, so a parse must also clear what the former one
    // set.
    WearRule rule;
    // Covers runs of several blanks between the fields and a trailing carriage return, which
    // std::getline leaves on the lines of a CRLF file where no text mode translation removes it.
    ASSERT_TRUE(ParseWearRule("\"Samsung SSD 8*\"  wear=177:left  writes=241:sectors reads=242:sectors\r", rule));
    EXPECT_EQ(rule.pattern, "Samsung SSD 8*");
    EXPECT_EQ(rule.wearIds, std::vector<std::uint8_t>{177});
    EXPECT_EQ(rule.source, WearSource::NormalizedLeft);
    EXPECT_EQ(rule.writes.id, 241);
    EXPECT_EQ(rule.writes.unit, CounterUnit::Sectors);
    EXPECT_EQ(rule.reads.id, 242);

    // Tabs separate as well as blanks do, in front of the pattern too. An erase reading carries
    // its rated count as a third part, and a counter without a unit is accepted as Unknown.
    ASSERT_TRUE(ParseWearRule("\t\"M4 *\"\twear=173:erase:3000 writes=246", rule));
    EXPECT_EQ(rule.pattern, "M4 *");
    EXPECT_EQ(rule.source, WearSource::RawEraseCount);
    EXPECT_EQ(rule.ratedEraseCount, 3000u);
    EXPECT_EQ(rule.writes.id, 246);
    EXPECT_EQ(rule.writes.unit, CounterUnit::Unknown);
    // This line names no reads counter. Id 0 stands for that, although the former line left 242 in
    // the same rule.
    EXPECT_EQ(rule.reads.id, 0);

    // A list of ids keeps the order in which it was written.
    ASSERT_TRUE(ParseWearRule("\"*\" wear=177,231,233:left writes=241:32mib reads=242:gib", rule));
    EXPECT_EQ(rule.wearIds, (std::vector<std::uint8_t>{177, 231, 233}));
    EXPECT_EQ(rule.writes.unit, CounterUnit::MiB32);
    EXPECT_EQ(rule.reads.unit, CounterUnit::GiB);
}

TEST(WearTable, MalformedLinesAreSkipped)
{
    // Blank and comment lines give false just like broken ones, so the result alone does not tell
    // a caller which of them it met. The numeric limits are tried one step outside: ids run from 1
    // to 255, so 0 and 256 fail, and 4294967296 is 2^32, one more than 32 bits hold.
    const char* const lines[] = {
        "",
        "# \"comment\" wear=177:left",
        "Samsung wear=177:left",                          // no quotes
        "\"\" wear=177:left",                             // empty pattern
        "\"open wear=177:left",                           // no closing quote
        "\"A\"wear=177:left",                             // no blank after the pattern
        "\"A\"",                                          // no wear
        "\"A\" writes=241:gib",                           // no wear
        "\"A\" wear=0:left",                              // id 0
        "\"A\" wear=256:left",                            // beyond a byte
        "\"A\" wear=177:right",                           // unknown reading
        "\"A\" wear=177:erase",                           // no rated count
        "\"A\" wear=177:erase:0",                         // rated count 0
        "\"A\" wear=177:erase:4294967296",                // beyond 32 bits
        "\"A\" wear=177:left:9",                          // a count where none belongs
        "\"A\" wear=177,:left",                           // empty id in the list
        "\"A\" wear=177:left wear=231:left",              // twice
        "\"A\" wear=177:left writes=241:bytes",           // unknown unit
        "\"A\" wear=177:left writes=",                    // empty counter
        "\"A\" wear=177:left writes=241 writes=242",      // twice
        "\"A\" wear=177:left colour=blue",                // unknown key
        "\"A\" wear=+177:left",                           // sign
    };
    for (const char* line : lines) {
        WearRule rule;
        // A marker to show that a refused line leaves the caller's pattern alone, even where the
        // fault comes late, as in the second writes= after a well-formed pattern and wear field.
        rule.pattern = "kept";
        EXPECT_FALSE(ParseWearRule(line, rule)) << line;
        EXPECT_EQ(rule.pattern, "kept") << line;
    }
}

TEST(WearTable, ModelPatterns)
{
    struct Case {
        const char* pattern;
        const char* model;
        bool matches;
    };
    // A star takes any run of characters, also none, which is why "*" matches an empty model and
    // "?" does not. In "INTEL SSDSCCW120A3" the ? uses up the second C, and the C that must follow
    // meets a W. The last case has no b to find: a matcher that tried every way of sharing the run
    // of a's among the four stars would take very many steps before giving up.
    const Case cases[] = {
        {"Samsung SSD*", "Samsung SSD 850 EVO 250GB", true},
        {"samsung ssd*", "SAMSUNG SSD 830 Series", true},
        {"Samsung SSD", "Samsung SSD 850", false},        // the whole model
        {"INTEL SSDSC?CW*", "INTEL SSDSC2CW120A3", true},
        {"INTEL SSDSC?CW*", "INTEL SSDSCCW120A3", false},  // ? is exactly one character
        {"*EVO*GB", "Samsung SSD 860 EVO 500GB", true},
        {"*EVO*GB", "Samsung SSD 860 EVO 500G", false},
        {"*", "", true},
        {"?", "", false},
        {"a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchModelPattern(c.pattern, c.model), c.matches) << c.pattern << " / " << c.model;
    }
}

TEST(WearTable, TheFirstMatchingLineDecides)
{
    // "Samsung SSD 840" fits all three lines, and the first wins although the third is more
    // specific. In a table file, narrow patterns therefore have to stand above wide ones.
    const WearTable table = Load("\"Samsung*\" wear=177:left\n\"*\" wear=231:left\n\"Samsung SSD*\" wear=233:left\n");
    ASSERT_EQ(table.Rules().size(), 3u);
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(table.Find("Samsung SSD 840"), nullptr);
    EXPECT_EQ(table.Find("Samsung SSD 840")->wearIds[0], 177);
    EXPECT_EQ(table.Find("Other")->wearIds[0], 231);
    // Without a catch-all line an unmatched model gives null, so callers of Find have to be ready
    // for it.
    EXPECT_EQ(Load("\"A*\" wear=177:left\n").Find("B"), nullptr);
}

// The shipped file, next to the test program as it is next to the monitor.
class ShippedWearTable : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a table
    // that did not load.
    void SetUp() override { ASSERT_TRUE(LoadWearTable(DefaultWearTablePath(), table_)); }
    // Gives a reference into table_, not a copy, so that tests can compare its address with that
    // of a rule from Rules(). It is valid as long as the fixture is.
    const WearRule& RuleOf(const std::string& model)
    {
        const WearRule* rule = table_.Find(model);
        if (rule == nullptr) {
            // ASSERT macros need a function returning void. GoogleTest reports the exception as a
            // failure of the running test instead.
            throw std::runtime_error("no rule for " + model);
        }
        return *rule;
    }
    WearTable table_;
};

TEST_F(ShippedWearTable, EveryRuleLineParses)
{
    // Counts the rule lines without the parser. A line the loader silently skipped makes the table
    // smaller than this count.
    std::ifstream file{std::filesystem::path(DefaultWearTablePath())};
    std::string line;
    std::size_t ruleLines = 0;
    while (std::getline(file, line)) {
        // Adds 1 for a line with a quote in its first column and 0 otherwise. The parser also
        // accepts leading blanks, so an indented rule in the file would be loaded but not counted
        // here.
        ruleLines += !line.empty() && line[0] == '"';
    }
    EXPECT_EQ(table_.Rules().size(), ruleLines);
    // Together with the equality above, this also demands at least ten loaded rules.
    EXPECT_GE(ruleLines, 10u);
}

TEST_F(ShippedWearTable, TheLastLineIsTheGenericOrder)
{
    // The first match decides and "*" matches every model, so a line below this one could never be
    // reached.
    const WearRule& last = table_.Rules().back();
    EXPECT_EQ(last.pattern, "*");
    EXPECT_EQ(last.wearIds, (std::vector<std::uint8_t>{177, 231, 233, 202, 169, 173}));
    EXPECT_EQ(last.source, WearSource::NormalizedLeft);
    EXPECT_EQ(&RuleOf("SOME NEW SSD 1TB"), &last);
}

// Real IDENTIFY models (for the OCZ Barefoot 3 and SK hynix lines, those the smartmontools drive
// database lists as tested) and the attributes documented for their wear, writes and reads.
TEST_F(ShippedWearTable, RealModels)
{
    constexpr WearSource kLeft = WearSource::NormalizedLeft;
    // The expected value where a drive's line names no reads counter.
    const CounterRule none;
    const std::vector<std::uint8_t> skHynix{231, 201, 177, 173};
    struct Case {
        const char* model;
        std::vector<std::uint8_t> wear;
        WearSource source;
        CounterRule writes;
        CounterRule reads;
    };
    // The last row guards the order of the file: this enterprise part number starts with HFS like
    // the client ones above, so a client pattern wide enough to catch it first would give it the
    // wrong ids and units.
    const Case cases[] = {
        {"Samsung SSD 850 EVO 250GB", {177}, kLeft, {241, CounterUnit::Sectors}, {242, CounterUnit::Sectors}},
        {"SAMSUNG SSD 830 Series", {177}, kLeft, {241, CounterUnit::Sectors}, {242, CounterUnit::Sectors}},
        {"INTEL SSDSC2CW120A3", {233}, kLeft, {241, CounterUnit::MiB32}, {242, CounterUnit::MiB32}},
        {"INTEL SSDSA2CW160G3", {233}, kLeft, {241, CounterUnit::MiB32}, {242, CounterUnit::MiB32}},
        {"M4-CT128M4SSD2", {173}, WearSource::RawEraseCount, {246, CounterUnit::Sectors}, none},
        {"Crucial_CT500MX200SSD1", {202}, kLeft, {246, CounterUnit::Sectors}, none},
        {"CT500MX500SSD1", {202}, kLeft, {246, CounterUnit::Sectors}, none},
        {"OCZ-VERTEX3", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"KINGSTON SA400S37240G", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"KINGSTON SV300S37A120G", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"SanDisk SDSSDA240G", {230}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"WDC WDS500G2B0A-00SM50", {230}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        // OCZ Indilinx Barefoot 3
        {"OCZ-VECTOR", {233}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"OCZ-VECTOR150", {233}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"OCZ-VERTEX460A", {233}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"OCZ-ARC100", {233}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"Radeon R7", {233}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        // SK hynix client: by model name, with and without the blank, and by part number
        {"SK hynix SC210 mSATA 256GB", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"SKhynix SC300 HFS256G32MND-3210A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"SK hynix SC311 SATA 512GB", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"SK hynix SH920 mSATA 256GB", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"HFS256G3AMNB-2200A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"HFS512G39MND-3510A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"HFS256G32MND-3312A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"HFS128G39TND-N210A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"HFS500G32TND-N1A2A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"HFS256G32TNF-N3A0A", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        {"SHGS31-1000GS-2", skHynix, kLeft, {241, CounterUnit::Unknown}, {242, CounterUnit::Unknown}},
        // SK hynix enterprise
        {"HFS480G32FEH-7410A", {231, 245}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
    };
    for (const Case& c : cases) {
        const WearRule& rule = RuleOf(c.model);
        EXPECT_EQ(rule.wearIds, c.wear) << c.model;
        EXPECT_EQ(rule.source, c.source) << c.model;
        EXPECT_EQ(rule.writes.id, c.writes.id) << c.model;
        EXPECT_EQ(rule.writes.unit, c.writes.unit) << c.model;
        EXPECT_EQ(rule.reads.id, c.reads.id) << c.model;
        EXPECT_EQ(rule.reads.unit, c.reads.unit) << c.model;
    }
    // Case has no field for the rated count, so the one row read by erase count is checked here.
    EXPECT_EQ(RuleOf("M4-CT128M4SSD2").ratedEraseCount, 3000u);
}

// Families without a line of their own are caught by no line meant for another: the Toshiba
// drives (no percent-left attribute documented for them) and OCZ's Everest 2 Vertex 4, whose
// name is one digit short of the Barefoot 3 Vertex 450/460.
TEST_F(ShippedWearTable, FamiliesWithoutALineTakeTheGenericOne)
{
    for (const char* model : {"OCZ-TRION150", "TOSHIBA-TR150", "TOSHIBA Q300 Pro.", "TOSHIBA THNSNC128GMLJ",
                              "OCZ-VERTEX4"}) {
        // Compares addresses, so a line with the same values but another pattern fails too. A
        // pattern "OCZ-VERTEX4*", for example, would take "OCZ-VERTEX4", as the star may match
        // nothing.
        EXPECT_EQ(&RuleOf(model), &table_.Rules().back()) << model;
    }
}

TEST(WearTable, AMissingFileIsReported)
{
    WearTable table;
    // A missing file is told by the result, not by an exception, and leaves the table without
    // rules.
    EXPECT_FALSE(LoadWearTable(L"no such folder/WearData.dat", table));
    EXPECT_TRUE(table.Rules().empty());
}

}  // namespace
