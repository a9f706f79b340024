#include "drive/wear_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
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
    WearRule rule;
    ASSERT_TRUE(ParseWearRule("\"Samsung SSD 8*\"  wear=177:left  writes=241:sectors reads=242:sectors\r", rule));
    EXPECT_EQ(rule.pattern, "Samsung SSD 8*");
    EXPECT_EQ(rule.wearIds, std::vector<std::uint8_t>{177});
    EXPECT_EQ(rule.source, WearSource::NormalizedLeft);
    EXPECT_EQ(rule.writes.id, 241);
    EXPECT_EQ(rule.writes.unit, CounterUnit::Sectors);
    EXPECT_EQ(rule.reads.id, 242);

    ASSERT_TRUE(ParseWearRule("\t\"M4 *\"\twear=173:erase:3000 writes=246", rule));
    EXPECT_EQ(rule.pattern, "M4 *");
    EXPECT_EQ(rule.source, WearSource::RawEraseCount);
    EXPECT_EQ(rule.ratedEraseCount, 3000u);
    EXPECT_EQ(rule.writes.id, 246);
    EXPECT_EQ(rule.writes.unit, CounterUnit::Unknown);
    EXPECT_EQ(rule.reads.id, 0);

    ASSERT_TRUE(ParseWearRule("\"SanDisk *\" wear=230:used", rule));
    EXPECT_EQ(rule.source, WearSource::NormalizedUsed);
    ASSERT_TRUE(ParseWearRule("\"CT*\" wear=202:raw-used", rule));
    EXPECT_EQ(rule.source, WearSource::RawUsed);
    ASSERT_TRUE(ParseWearRule("\"SFSA*\" wear=167:erase:@168", rule));
    EXPECT_EQ(rule.source, WearSource::RawEraseCount);
    EXPECT_EQ(rule.ratedCountId, 168);
    EXPECT_EQ(rule.ratedEraseCount, 0u);
    ASSERT_TRUE(ParseWearRule("\"OCZ-TRION1?0\" wear=none writes=241", rule));
    EXPECT_EQ(rule.source, WearSource::None);
    EXPECT_TRUE(rule.wearIds.empty());
    EXPECT_EQ(rule.writes.id, 241);

    ASSERT_TRUE(ParseWearRule("\"*\" wear=177,231,233:left writes=241:32mib reads=242:gib", rule));
    EXPECT_EQ(rule.wearIds, (std::vector<std::uint8_t>{177, 231, 233}));
    EXPECT_EQ(rule.writes.unit, CounterUnit::MiB32);
    EXPECT_EQ(rule.reads.unit, CounterUnit::GiB);
}

TEST(WearTable, MalformedLinesAreSkipped)
{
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
        "\"A\" wear=177:used:5",                          // a count where none belongs
        "\"A\" wear=177:erase:@",                         // no rated count attribute
        "\"A\" wear=177:erase:@0",                        // id 0
        "\"A\" wear=177:erase:@256",                      // beyond a byte
        "\"A\" wear=177:erase:@168:9",                    // one part too many
        "\"A\" wear=none:left",                           // no ids with none
        "\"A\" wear=177:none",                            // none takes no ids
        "\"A\" wear=NONE",                                // the words are lower case
    };
    for (const char* line : lines) {
        WearRule rule;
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
    const WearRule& last = table_.Rules().back();
    EXPECT_EQ(last.pattern, "*");
    EXPECT_EQ(last.wearIds, (std::vector<std::uint8_t>{231, 233, 202, 169, 177, 173}));
    EXPECT_EQ(last.source, WearSource::NormalizedLeft);
    EXPECT_EQ(&RuleOf("SOME NEW SSD 1TB"), &last);
}

// Real IDENTIFY models (for the OCZ Barefoot 3 and SK hynix lines, those the smartmontools drive
// database lists as tested) and the attributes documented for their wear, writes and reads.
TEST_F(ShippedWearTable, RealModels)
{
    constexpr WearSource kLeft = WearSource::NormalizedLeft;
    const CounterRule none;
    const std::vector<std::uint8_t> skHynix{231, 201, 177, 173};
    struct Case {
        const char* model;
        std::vector<std::uint8_t> wear;
        WearSource source;
        CounterRule writes;
        CounterRule reads;
    };
    const Case cases[] = {
        {"Samsung SSD 850 EVO 250GB", {177, 173}, kLeft, {241, CounterUnit::Sectors}, {242, CounterUnit::Sectors}},
        {"SAMSUNG SSD 830 Series", {177, 173}, kLeft, {241, CounterUnit::Sectors}, {242, CounterUnit::Sectors}},
        {"INTEL SSDSC2CW120A3", {233}, kLeft, {241, CounterUnit::MiB32}, {242, CounterUnit::MiB32}},
        {"INTEL SSDSA2CW160G3", {233}, kLeft, {241, CounterUnit::MiB32}, {242, CounterUnit::MiB32}},
        {"M4-CT128M4SSD2", {173}, WearSource::RawEraseCount, {246, CounterUnit::Sectors}, none},
        {"Crucial_CT500MX200SSD1", {202}, WearSource::RawUsed, {246, CounterUnit::Sectors}, none},
        {"CT500MX500SSD1", {202}, WearSource::RawUsed, {246, CounterUnit::Sectors}, none},
        {"OCZ-VERTEX3", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"KINGSTON SA400S37240G", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"KINGSTON SV300S37A120G", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
        {"SanDisk SDSSDA240G", {231}, kLeft, {241, CounterUnit::GiB}, {242, CounterUnit::GiB}},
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
    EXPECT_EQ(RuleOf("M4-CT128M4SSD2").ratedEraseCount, 3000u);
}

// The line a drive takes depends on the attributes it reports: a matching line whose attributes
// the drive lacks is passed over. Real models with the attributes the drive database lists for
// their families, and the attribute that then gives the wear.
TEST_F(ShippedWearTable, RealModelsByTheirAttributeSets)
{
    constexpr WearSource kLeft = WearSource::NormalizedLeft;
    struct Case {
        const char* model;
        std::set<std::uint8_t> reports;
        std::uint8_t wear;  // 0: no wear reported
        WearSource source;
    };
    const Case cases[] = {
        // SandForce (HyperX Fury) and Seagate IronWolf 110: 177 is Wear_Range_Delta, 231 the life.
        {"KINGSTON SHFS37A240G", {5, 9, 12, 177, 194, 231, 233, 241, 242}, 231, kLeft},
        {"ZA240NM10001", {9, 12, 173, 177, 194, 230, 231, 233, 241, 242}, 231, kLeft},
        // A Maxio drive: 177 is Read_Retry_Count.
        {"Fanxiang S101 256GB", {1, 9, 12, 177, 194, 231, 241}, 231, kLeft},
        // WD Blue SA510 and "WDC WDBNCE": 230, not 233 (NAND GB written).
        {"WD Blue SA510 2.5 1000GB", {5, 9, 12, 165, 173, 194, 230, 233, 241, 242}, 230, kLeft},
        {"WDC WDBNCE0010PNC-WRSN", {5, 9, 12, 165, 173, 194, 230, 233, 241, 242}, 230, kLeft},
        // Dell-certified Intel: 245, not 233 (LBAs written).
        {"SSDSC2KB240G7R", {5, 9, 12, 194, 202, 226, 233, 241, 242, 245}, 245, kLeft},
        // SanDisk Ultra 3D has 201 Lifetime_Remaining%; the i100 only 230, a percent used.
        {"SanDisk SDSSDH3500G", {5, 9, 12, 165, 173, 201, 230, 232, 233, 241, 242}, 201, kLeft},
        {"SanDisk SSD i100 24GB", {5, 9, 12, 165, 173, 230, 232, 241, 242}, 230, WearSource::NormalizedUsed},
        // Micron m4 OEM: 173 against 3000 (its 202 is a percent used).
        {"MTFDDAK256MAM-1K12", {1, 5, 9, 12, 170, 173, 202, 206}, 173, WearSource::RawEraseCount},
        // Crucial BX100/BX200 report 169, not 202; the line for other Crucial drives is passed over.
        {"CT250BX100SSD1", {1, 5, 9, 12, 160, 167, 168, 169, 177, 194, 241}, 169, kLeft},
        // Kingston KC600 and Patriot Burst Elite (Silicon Motion): 169 where 231 is absent.
        {"KINGSTON SKC600256G", {1, 5, 9, 12, 167, 168, 169, 194, 241}, 169, kLeft},
        {"Patriot Burst Elite 240GB", {1, 5, 9, 12, 167, 168, 169, 194, 241}, 169, kLeft},
        // The Samsung OEM PM871a has its wear in 173.
        {"SAMSUNG MZ7LN256HAJQ-000H1", {5, 9, 12, 173, 194, 241}, 173, kLeft},
        // Swissbit X-600m: its average erase count against its own rated one.
        {"SFSA016GU1AA2TO-I-DB-216-STD", {9, 12, 164, 165, 167, 168, 169, 194}, 167, WearSource::RawEraseCount},
        // Models that report no wear figure to trust: Trion, Toshiba HG6, JMicron JMF66x, Apple.
        {"OCZ-TRION150", {9, 12, 167, 168, 169, 173, 194, 241}, 0, WearSource::None},
        {"TOSHIBA Q300 Pro.", {9, 12, 167, 168, 169, 173, 194, 241}, 0, WearSource::None},
        {"TOSHIBA THNSNJ512GCST", {9, 12, 169, 173, 194}, 0, WearSource::None},
        {"KINGSTON SV200S3128G", {9, 12, 169, 173, 231, 233}, 0, WearSource::None},
        {"APPLE SSD SM0512F", {9, 12, 169, 173, 194}, 0, WearSource::None},
    };
    for (const Case& c : cases) {
        const auto reports = [&c](std::uint8_t id) { return c.reports.count(id) != 0; };
        const WearRule* rule = table_.Find(c.model, reports);
        ASSERT_NE(rule, nullptr) << c.model;
        EXPECT_EQ(rule->source, c.source) << c.model;
        std::uint8_t read = 0;
        for (std::uint8_t id : rule->wearIds) {
            if (read == 0 && reports(id)) {
                read = id;
            }
        }
        EXPECT_EQ(read, c.wear) << c.model;
    }
}

// A drive that no line fits: the model matches lines, but it reports none of their attributes.
TEST(WearTable, ALineWhoseAttributesAreAbsentIsPassedOver)
{
    const WearTable table = Load("\"Vendor *\" wear=231:left\n\"Vendor *\" wear=167:erase:@168\n"
                                 "\"*\" wear=233:left\n");
    const auto with = [](std::set<std::uint8_t> ids) {
        return [ids](std::uint8_t id) { return ids.count(id) != 0; };
    };
    EXPECT_EQ(table.Find("Vendor X", with({231, 233})), &table.Rules()[0]);
    EXPECT_EQ(table.Find("Vendor X", with({167, 168, 233})), &table.Rules()[1]);
    EXPECT_EQ(table.Find("Vendor X", with({167, 233})), &table.Rules()[2]);  // no rated count: passed over
    EXPECT_EQ(table.Find("Vendor X", with({167})), nullptr);
    EXPECT_EQ(table.Find("Other", with({231})), nullptr);
}

// OCZ's Everest 2 Vertex 4, whose name is one digit short of the Barefoot 3 Vertex 450/460, is
// caught by no line meant for another.
TEST_F(ShippedWearTable, FamiliesWithoutALineTakeTheGenericOne)
{
    EXPECT_EQ(&RuleOf("OCZ-VERTEX4"), &table_.Rules().back());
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
