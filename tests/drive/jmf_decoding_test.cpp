// The JMicron decoders alone: functions of the sector, the values read before and the flash
// chip table.
#include "drive/jmf_decoding.h"

#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One sector with every entry that the two decoding stages are tested on. Each stage gets the
// whole sector, so a test can show both what the stage takes and what it leaves alone.
SmartData EveryJmfEntry()
{
    SmartSectorBuilder sector;
    sector.Entry(12, 5, {0xB7, 0x01, 0, 0})
        .Entry(229, 5, {0xEC, 0xD7, 0x55, 0xB6, 0x78, 0x01, 0x02})
        .Entry(232, 4, {'0', '8', '0', '3', '2', '1', 8, 1})
        .Entry(233, 4, {0x01, 0x02, 0x0A, 0x0B, 0x0C, 0x03, 0x05})
        .Entry(234, 4, {0x00, 0x01, 0x2C, 0x00, 0x02, 0x58})
        .Entry(235, 4, {0x00, 0x3E, 0x80, 0x01, 0x00});
    return sector.Data();
}

TEST(JmfDecoding, TheHardwareStageTakesOnlyItsIds)
{
    // Non-zero counters in `before` tell a value carried over from one that was reset to zero or
    // read from the sector.
    JmfValues before;
    before.eccFailCount = 4;
    before.averageEraseCount = 5;
    const JmfValues values = DecodeJmfHardware(EveryJmfEntry(), before);
    EXPECT_EQ(values.firmwareDate, "08/03/21");
    EXPECT_EQ(values.channels, 8);
    EXPECT_EQ(values.banks, 1);
    EXPECT_EQ(values.flashId, (JmfValues::FlashIdBytes{0xEC, 0xD7, 0x55, 0xB6, 0x78, 0x01, 0x02}));
    // Entry 235 holds both block counts, high byte first: 00 3E 80 is 16,000 and 01 00 is 256.
    EXPECT_EQ(values.goodBlockCount, 16000u);
    EXPECT_EQ(values.systemBlockCount, 256u);
    EXPECT_EQ(values.powerCycleCount, 0u);
    EXPECT_EQ(values.eccFailCount, 4u) << "a counter: as before";
    EXPECT_EQ(values.averageEraseCount, 5u);
}

TEST(JmfDecoding, TheCounterStageTakesOnlyItsIds)
{
    JmfValues before;
    before.firmwareDate = "09/01/01";
    const JmfValues values = DecodeJmfCounters(EveryJmfEntry(), before);
    EXPECT_EQ(values.powerCycleCount, 439u) << "little-endian, bytes 5 to 8";
    // Unlike the power cycle count, these counters are stored high byte first: 01 02 is 258, and
    // further down 00 01 2C is 300 and 00 02 58 is 600.
    EXPECT_EQ(values.eccFailCount, 258u);
    EXPECT_EQ(values.lastEccFailAddress, (JmfValues::EccFailAddressBytes{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(values.lastEccFailChannel, 3);
    EXPECT_EQ(values.lastEccFailBank, 5);
    EXPECT_EQ(values.averageEraseCount, 300u);
    EXPECT_EQ(values.maximumEraseCount, 600u);
    // The good block count is taken by both stages, so it is refreshed here although the hardware
    // stage reads it too.
    EXPECT_EQ(values.goodBlockCount, 16000u);
    EXPECT_EQ(values.firmwareDate, "09/01/01") << "hardware: as before";
    EXPECT_EQ(values.flashId, JmfValues::FlashIdBytes{});
}

TEST(JmfDecoding, TheFlashTableNamesTheChips)
{
    FlashTable table;
    std::istringstream text("EC D7 55 B6 78 First 1 P1 8\nEC D7 55 B6 78 Second 7 P2 8 P3 8\n2C 00 00 00 00 M 0\n");
    LoadFlashTable(text, table);
    // Only the first five of the seven id bytes take part in the match. Both EC lines fit: vendor
    // and name come from the second, but its kind 7 is not a known one, so the kind stays that of
    // the first.
    const FlashIdentity matched = LookUpFlash({0xEC, 0xD7, 0x55, 0xB6, 0x78, 0, 0}, table);
    EXPECT_EQ(matched.vendor, "Second") << "the last match";
    EXPECT_EQ(matched.name, "P2/P3");
    EXPECT_EQ(matched.flashType, kFlashTypeSLC) << "the last match of a known kind";

    // No table line fits, so the vendor is derived from the first id byte alone.
    const FlashIdentity unmatched = LookUpFlash({0xAD, 1, 2, 3, 4, 5, 6}, table);
    EXPECT_EQ(unmatched.vendor, "Hynix");
    EXPECT_EQ(unmatched.name, "Unknown");
    EXPECT_EQ(unmatched.flashType, kFlashTypeUnknown);
    EXPECT_EQ(LookUpFlash({0x45}, FlashTable()).vendor, "Unknown");
}

TEST(JmfDecoding, BlockSizeInDecimalMegabytes)
{
    struct Case {
        std::uint64_t capacity;
        std::uint32_t good, system;
        std::int32_t blockSize;
    };
    const Case cases[] = {
        {64000000000, 16000, 256, 4},          {30000000000, 8000, 0, 4},  // 3.75 rounds up
        {32017047552, 8192, 188, 4},           {64000000000, 100, 200, 0},  // the usable count wraps
        {64000000000, 256, 256, 0},            {0xFFFFFFFFFFFFFFFF, 1, 0, 0},  // beyond 32 bits
        {2500000, 1, 0, 3},                    {1500000, 1, 0, 2},            // halves round up
    };
    // The divisor is good minus system blocks: 64,000,000,000 / (16,000 - 256) is about 4.07
    // million bytes, so 4. With 100 - 200 the unsigned difference wraps to 4,294,967,196 and the
    // quotient rounds to 0; with 256 - 256 the result is 0 without a division.
    for (const Case& c : cases) {
        EXPECT_EQ(JmfBlockSize(c.capacity, c.good, c.system), c.blockSize) << c.capacity << " " << c.good;
    }
}

}  // namespace
