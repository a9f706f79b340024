#include "drive/standard_wear_decoding.h"
#include "status/sata_wear_status.h"

#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The order of ids matters, as the first one the drive reports is taken as the wear. The pattern
// plays no part where the rule is handed straight to the decoder; tests that look a rule up by
// model set their own.
WearRule Rule(std::vector<std::uint8_t> ids, WearSource source = WearSource::NormalizedLeft, std::uint32_t rated = 0)
{
    WearRule rule;
    rule.pattern = "*";
    rule.wearIds = std::move(ids);
    rule.source = source;
    rule.ratedEraseCount = rated;
    return rule;
}

// A standard entry: flags, normalized value, worst, then the six raw bytes, least significant first.
SmartSectorBuilder& Standard(SmartSectorBuilder& sector, std::uint8_t id, std::uint8_t normalized,
                             std::initializer_list<std::uint8_t> raw)
{
    // Two steps fill one entry: the first appends it with normalized and worst at bytes 3 and 4,
    // the second adds the raw bytes from byte 5 on. The new slot is found as the attribute count
    // minus one, which holds only while ids are nonzero and no slot was skipped.
    sector.Entry(id, 3, {normalized, normalized});
    return sector.EntryAt(CountAttributes(sector.Data()) - 1, id, 5, raw);
}

StandardWearValues Decode(const SmartSectorBuilder& sector, const WearRule& rule)
{
    return DecodeStandardWear(sector.Data(), rule);
}

// A Samsung 850 EVO as its attribute table reads: 177 normalized 99 with an average of 12 erase
// cycles, 241 total LBAs written, 9 power-on hours, 12 power cycles, 194 the temperature with the
// drive's minimum and maximum packed above it, 190 airflow temperature beside it.
TEST(StandardWear, AConsumerDriveTable)
{
    SmartSectorBuilder sector;
    Standard(sector, 5, 100, {0, 0, 0, 0, 0, 0});
    Standard(sector, 9, 98, {0x10, 0x27, 0, 0, 0, 0});
    Standard(sector, 12, 99, {0x2A, 0x03, 0, 0, 0, 0});
    Standard(sector, 177, 99, {12, 0, 0, 0, 0, 0});
    Standard(sector, 190, 67, {33, 0, 0, 0, 0, 0});
    Standard(sector, 194, 67, {0x21, 0x00, 0x0F, 0x00, 0x32, 0x00});
    Standard(sector, 199, 100, {3, 0, 0, 0, 0, 0});
    Standard(sector, 235, 99, {0x39, 0, 0, 0, 0, 0});
    Standard(sector, 241, 99, {0x88, 0x52, 0x6A, 0x74, 0, 0});  // 1,953,125,000 sectors
    WearRule rule = Rule({177});
    // Names the attribute that counts writes and its unit. No read counter is set, so hasHostReads
    // must stay false.
    rule.writes = {241, CounterUnit::Sectors};

    const StandardWearValues values = Decode(sector, rule);
    EXPECT_EQ(values.wear.id, 177);
    EXPECT_EQ(values.wear.normalized, 99);
    EXPECT_EQ(values.wear.raw, 12u);
    EXPECT_TRUE(values.lifeUsed.valid);
    // The normalized value is what remains: 100 - 99 leaves 1 percent, or 100 hundredths.
    EXPECT_EQ(values.lifeUsed.hundredths, 100u);  // 1 percent used
    EXPECT_EQ(values.reallocatedSectors, 0u);
    EXPECT_EQ(values.powerOnHours, 10000u);
    EXPECT_EQ(values.powerCycles, 810u);
    EXPECT_EQ(values.temperature, 33);  // 194's low byte; 190 then counts as another attribute
    EXPECT_EQ(values.crcErrors, 3u);
    EXPECT_EQ(values.hostWrites, 1953125000u);
    EXPECT_TRUE(values.hasHostWrites);
    EXPECT_FALSE(values.hasHostReads);
    std::uint64_t gigabytes = 0;
    ASSERT_TRUE(CounterGigabytes(values.hostWrites, rule.writes.unit, gigabytes));
    // 1,953,125,000 sectors of 512 bytes are exactly 1,000,000,000,000 bytes.
    EXPECT_EQ(gigabytes, 1000u);
    EXPECT_EQ(values.others, (std::map<std::uint8_t, std::uint64_t>{{190, 33}, {235, 0x39}}));
}

TEST(StandardWear, PowerOnHoursKeepTheLow32Bits)
{
    // Some drives count minutes in the raw value's upper bytes.
    SmartSectorBuilder sector;
    // All six bytes together would read 0x012A00002710; the low four give 0x2710, or 10000 hours.
    Standard(sector, 9, 100, {0x10, 0x27, 0, 0, 0x2A, 0x01});
    Standard(sector, 190, 60, {40, 10, 55, 0, 0, 0});  // no 194: 190 gives the temperature
    // The top raw byte is set to show that, unlike the hours, this counter keeps all 48 bits.
    Standard(sector, 197, 100, {1, 0, 0, 0, 0, 0x80});
    Standard(sector, 198, 100, {2, 0, 0, 0, 0, 0});
    const StandardWearValues values = Decode(sector, Rule({177}));
    EXPECT_EQ(values.powerOnHours, 10000u);
    EXPECT_EQ(values.temperature, 40);
    EXPECT_EQ(values.pendingSectors, 0x800000000001u);
    EXPECT_EQ(values.offlineUncorrectable, 2u);
    // The rule asks for 177, which this drive does not report, so the wear id stays 0 and no life
    // figure is valid.
    EXPECT_EQ(values.wear.id, 0);
    EXPECT_FALSE(values.lifeUsed.valid);
}

TEST(StandardWear, LifeUsed)
{
    struct Case {
        const char* name;
        WearRule rule;
        std::uint8_t normalized;
        std::uint64_t raw;
        bool valid;
        std::uint32_t hundredths;
    };
    const Case cases[] = {
        {"new", Rule({233}), 100, 0, true, 0},
        {"worn out", Rule({233}), 0, 0, true, 10000},
        {"a normalized 230 as seen on real drives", Rule({231}), 230, 0, false, 0},
        {"just above 100", Rule({231}), 101, 0, false, 0},
        {"m4: 150 of 3000 cycles", Rule({173}, WearSource::RawEraseCount, 3000), 100, 150, true, 500},
        {"rounded to the nearest hundredth", Rule({173}, WearSource::RawEraseCount, 3000), 100, 1, true, 3},
        {"past the rated count", Rule({173}, WearSource::RawEraseCount, 3000), 1, 4500, true, 15000},
        {"the largest raw count", Rule({173}, WearSource::RawEraseCount, 1), 1, 0xFFFFFFFFFFFFu, true,
         std::numeric_limits<std::uint32_t>::max()},
        {"percent used, normalized", Rule({230}, WearSource::NormalizedUsed), 3, 0, true, 300},
        {"percent used past 100 is no normalized figure", Rule({230}, WearSource::NormalizedUsed), 101, 0, false, 0},
        // An MX500's 202: the normalized value wrapped to 230, the raw value the percent used.
        {"percent used, raw", Rule({202}, WearSource::RawUsed), 230, 7, true, 700},
        {"raw percent used past the rating", Rule({202}, WearSource::RawUsed), 0, 130, true, 13000},
        {"a rule of no wear", Rule({}, WearSource::None), 100, 0, false, 0},
    };
    for (const Case& c : cases) {
        WearReading reading;
        reading.id = c.rule.wearIds.empty() ? 173 : c.rule.wearIds[0];
        reading.normalized = c.normalized;
        reading.raw = c.raw;
        const LifeUsed used = ComputeLifeUsed(reading, c.rule);
        EXPECT_EQ(used.valid, c.valid) << c.name;
        EXPECT_EQ(used.hundredths, c.hundredths) << c.name;
    }
}

TEST(StandardWear, TheFirstReportedIdOfTheRuleGivesTheWear)
{
    // The table holds 233 before 177 while the rule lists 177 first: the rule's order must win
    // over the table's.
    SmartSectorBuilder sector;
    Standard(sector, 233, 90, {0, 0, 0, 0, 0, 0});
    Standard(sector, 177, 95, {40, 0, 0, 0, 0, 0});
    const StandardWearValues values = Decode(sector, Rule({177, 231, 233, 202, 169, 173}));
    EXPECT_EQ(values.wear.id, 177);
    EXPECT_EQ(values.lifeUsed.hundredths, 500u);
    EXPECT_EQ(values.others.count(233), 1u);  // not the wear: shown raw by id
    EXPECT_EQ(values.others.count(177), 0u);
}

// An Intel 335 reports neither 194 nor 190, nor 197 to 199: those values are absent, not 0.
TEST(StandardWear, AbsentAttributesAreAbsentAndTheLaterOfTwoWins)
{
    SmartSectorBuilder sector;
    Standard(sector, 12, 100, {4, 0, 0, 0, 0, 0});
    Standard(sector, 12, 100, {5, 0, 0, 0, 0, 0});
    Standard(sector, 233, 98, {0, 0, 0, 0, 0, 0});
    const StandardWearValues values = Decode(sector, Rule({233}));
    EXPECT_EQ(values.powerCycles, 5u);
    EXPECT_EQ(values.lifeUsed.hundredths, 200u);
    EXPECT_FALSE(values.reallocatedSectors);
    EXPECT_FALSE(values.powerOnHours);
    EXPECT_FALSE(values.temperature);
    EXPECT_FALSE(values.pendingSectors);
    EXPECT_FALSE(values.offlineUncorrectable);
    EXPECT_FALSE(values.crcErrors);
}

// A drive whose table loses its wear attribute between two reads: the second read has no wear
// figure and none of the first read's values.
TEST(SATAWearStatus, EachReadIsDecodedFromNothing)
{
    WearTable table;
    WearRule rule = Rule({231});
    table.Append(rule);
    SmartSectorBuilder first;
    Standard(first, 5, 100, {7, 0, 0, 0, 0, 0});
    Standard(first, 194, 100, {35, 0, 0, 0, 0, 0});
    Standard(first, 231, 80, {0, 0, 0, 0, 0, 0});
    SmartSectorBuilder second;
    Standard(second, 12, 100, {4, 0, 0, 0, 0, 0});

    CSATAWearStatus status;
    status.SetModel("Any SSD");
    ASSERT_TRUE(status.InitFromSmart(first.Data(), {FlashTable(), table}));
    status.UpdateFromSmart(first.Data());
    EXPECT_EQ(status.LifeUsedColumn(), 2000u);
    status.UpdateFromSmart(second.Data());
    EXPECT_EQ(status.WearId(), 0u);
    EXPECT_FALSE(status.LifeUsedValid());
    EXPECT_FALSE(status.HasEraseCounts());
    EXPECT_EQ(status.LifeUsedColumn(), 0u);
    EXPECT_EQ(status.LifeUsedHundredths(), 2000u);  // the fitted figure repeats the last valid one
    EXPECT_FALSE(status.Values().reallocatedSectors);
    EXPECT_FALSE(status.Values().temperature);
    EXPECT_EQ(status.PowerCycles(), 4u);
}

TEST(StandardWear, Gigabytes)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t count;
        CounterUnit unit;
        std::uint64_t gigabytes;
    };
    // A gigabyte is 1,000,000,000 bytes here and fractions are dropped. For the largest sector
    // count, count * 512 would overflow 64 bits, so the expected value multiplies quotient and
    // remainder separately. The largest GiB count exceeds 64 bits even in gigabytes and must stop
    // at the maximum.
    const Case cases[] = {
        {999999999, CounterUnit::Sectors, 511},  // 511,999,999,488 bytes, rounded down
        {1000, CounterUnit::MiB32, 33},          // Intel's 32 MiB units: 33,554,432,000 bytes
        {1000, CounterUnit::GiB, 1073},
        {kMax, CounterUnit::Sectors, kMax / 1000000000 * 512 + (kMax % 1000000000) * 512 / 1000000000},
        {kMax, CounterUnit::GiB, kMax},  // saturates
    };
    for (const Case& c : cases) {
        std::uint64_t gigabytes = 0;
        ASSERT_TRUE(CounterGigabytes(c.count, c.unit, gigabytes));
        EXPECT_EQ(gigabytes, c.gigabytes) << c.count;
    }
    // An unknown unit must fail and leave the caller's output alone.
    std::uint64_t untouched = 5;
    EXPECT_FALSE(CounterGigabytes(1000, CounterUnit::Unknown, untouched));
    EXPECT_EQ(untouched, 5u);
}

TEST(SATAWearStatus, InitTakesTheModelsRuleAndNeedsItsWearAttribute)
{
    WearTable table;
    WearRule samsung = Rule({177});
    samsung.pattern = "Samsung*";
    samsung.writes = {241, CounterUnit::Sectors};
    table.Append(samsung);
    SmartSectorBuilder with;
    Standard(with, 177, 97, {30, 0, 0, 0, 0, 0});
    Standard(with, 241, 97, {0x88, 0x52, 0x6A, 0x74, 0, 0});
    SmartSectorBuilder without;
    Standard(without, 9, 100, {1, 0, 0, 0, 0, 0});

    const FlashTable flash;
    CSATAWearStatus status;
    EXPECT_EQ(status.ControllerKind(), kSATAWearKind);
    status.SetModel("Other SSD");
    EXPECT_FALSE(status.InitFromSmart(with.Data(), {flash, table}));
    status.SetModel("Samsung SSD 840");
    EXPECT_FALSE(status.InitFromSmart(without.Data(), {flash, table}));
    ASSERT_TRUE(status.InitFromSmart(with.Data(), {flash, table}));
    EXPECT_TRUE(status.UpdateFromSmart(with.Data()));
    EXPECT_EQ(status.Values().lifeUsed.hundredths, 300u);
    std::uint64_t gigabytes = 0;
    EXPECT_TRUE(status.HostWritesGB(gigabytes));
    EXPECT_EQ(gigabytes, 1000u);
    EXPECT_FALSE(status.HostReadsGB(gigabytes));
}

}  // namespace

namespace {

// Readings of real drive families as their makers document the attributes, decoded by the
// shipped WearData.dat: the wear figure and the host writes in GB.
TEST(StandardWear, RealDriveReadingsThroughTheShippedTable)
{
    WearTable table;
    ASSERT_TRUE(LoadWearTable(DefaultWearTablePath(), table));
    struct Reading {
        std::uint8_t id;
        std::uint8_t normalized;
        std::uint32_t raw;
    };
    struct Case {
        const char* model;
        Reading wear;
        Reading writes;
        std::uint32_t lifeUsedHundredths;
        std::uint64_t writtenGB;
    };
    const Case cases[] = {
        // Media Wearout Indicator 98; 241 counts 32 MiB units: 10,000 of them are 335 GB.
        {"INTEL SSDSC2CW120A3", {233, 98, 0}, {241, 100, 10000}, 200, 335},
        // m4: 173 is the average block erase count (150 of the rated 3000); 246 counts sectors.
        {"M4-CT128M4SSD2", {173, 100, 150}, {246, 100, 1953125000}, 500, 1000},
        // Phison S11: 231 SSD life left 95; 241 lifetime writes in GiB.
        {"KINGSTON SA400S37240G", {231, 95, 0}, {241, 100, 1500}, 500, 1610},
        // Samsung: 177 wear leveling count 99 (12 cycles on average); 241 total LBAs written.
        {"Samsung SSD 850 EVO 250GB", {177, 99, 12}, {241, 99, 19531250}, 100, 10},
        // MX500: 202's raw value is the percent used, 9 here (its normalized value 91).
        {"CT500MX500SSD1", {202, 91, 9}, {246, 100, 0}, 900, 0},
        // An MX500 whose normalized 202 wrapped past 100 to 230: the raw value still says 7.
        {"CT1000MX500SSD1", {202, 230, 7}, {246, 100, 0}, 700, 0},
        // SanDisk SSD i100: 230 is the percent of the rated program/erase count used (3 when new).
        {"SanDisk SSD i100 24GB", {230, 3, 0}, {241, 100, 100}, 300, 107},
        // OCZ Barefoot 3: 233 remaining lifetime percent 94; 241 host writes in GiB.
        {"OCZ-VECTOR150", {233, 94, 94}, {241, 100, 7000}, 600, 7516},
        // SK hynix enterprise: 231 SSD life left 97; 241 lifetime writes in GiB.
        {"HFS480G32FEH-7410A", {231, 97, 0}, {241, 100, 2000}, 300, 2147},
    };
    for (const Case& c : cases) {
        SmartSectorBuilder sector;
        Standard(sector, c.wear.id, c.wear.normalized, {static_cast<std::uint8_t>(c.wear.raw), 0, 0, 0, 0, 0});
        const std::uint32_t w = c.writes.raw;
        Standard(sector, c.writes.id, c.writes.normalized,
                 {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w >> 16),
                  static_cast<std::uint8_t>(w >> 24), 0, 0});
        const WearRule* rule = FindFittingRule(table, c.model, sector.Data());
        ASSERT_NE(rule, nullptr) << c.model;
        const StandardWearValues values = Decode(sector, *rule);
        EXPECT_EQ(values.wear.id, c.wear.id) << c.model;
        EXPECT_TRUE(values.lifeUsed.valid) << c.model;
        EXPECT_EQ(values.lifeUsed.hundredths, c.lifeUsedHundredths) << c.model;
        std::uint64_t gigabytes = 0;
        ASSERT_TRUE(CounterGigabytes(values.hostWrites, rule->writes.unit, gigabytes)) << c.model;
        EXPECT_EQ(gigabytes, c.writtenGB) << c.model;
    }
}

}  // namespace
