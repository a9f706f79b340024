/*
 * Checks how CJMFStatus decodes SMART sectors whose fields are packed by position within an entry.
 * InitFromSmart reads the hardware: flash ID, firmware date, channels, banks and block counts,
 * from which it works out the block size, so the capacity has to be set before it. UpdateFromSmart
 * reads the counters and the block counts again, but leaves the rest of the hardware alone. Names
 * and types of flash come from a table that each test writes as text through the fixture.
 */
#include "status/jmf_status.h"

#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The statuses decode with a flash table of the test's own.
class CJMFStatusTest : public testing::Test {
protected:
    // Parses table lines into the fixture's flash table. A line has five ID bytes in hex, the
    // vendor, a number for the kind (0 gives MLC, 1 gives SLC) and then pairs of part name and
    // size.
    void Table(const std::string& text)
    {
        std::istringstream stream(text);
        LoadFlashTable(stream, flash_);
    }

    // Pairs whatever flash table the test has loaded with a wear table that stays empty
    // throughout.
    DecodingTables Tables() const { return DecodingTables{flash_, wear_}; }

    FlashTable flash_;
    WearTable wear_;

    // An entry 229 whose flash ID is the given bytes.
    static SmartData FlashIdSector(std::initializer_list<std::uint8_t> id)
    {
        // The ID starts at entry byte 5, and up to seven bytes of it are kept.
        return SmartSectorBuilder().Entry(229, 5, id).Data();
    }
};

TEST_F(CJMFStatusTest, StartsAtZero)
{
    const CJMFStatus status;
    EXPECT_EQ(status.ControllerKind(), 1);
    EXPECT_EQ(status.FirmwareDate() + status.FlashName() + status.FlashVendor() + status.Model(), "");
    EXPECT_EQ(status.Channels() + status.Banks() + status.BlockSize(), 0);
    EXPECT_EQ(status.FlashId(), CJMFStatus::FlashIdBytes{});
    EXPECT_EQ(status.PowerCycleCount() + status.GoodBlockCount() + status.SystemBlockCount() + status.EccFailCount(), 0u);
    EXPECT_EQ(status.LastEccFailChannel() + status.LastEccFailBank(), 0);
    EXPECT_EQ(status.LastEccFailAddress(), CJMFStatus::EccFailAddressBytes{});
    EXPECT_TRUE(status.TimeOfReading().is_not_a_date_time());
}

TEST_F(CJMFStatusTest, FirmwareDateChannelsAndBanks)
{
    CJMFStatus status;
    // Bytes 4 to 9 are six ASCII digits, set out in pairs with slashes: 080825 becomes 08/08/25.
    // Bytes 10 and 11 are plain numbers, the channels and the banks.
    ASSERT_TRUE(
        status.InitFromSmart(SmartSectorBuilder().Entry(232, 4, {'0', '8', '0', '8', '2', '5', 4, 8}).Data(), Tables()));
    EXPECT_EQ(status.FirmwareDate(), "08/08/25");
    EXPECT_EQ(status.Channels(), 4);
    EXPECT_EQ(status.Banks(), 8);
}

// Good blocks are three bytes and system blocks two, both big-endian: 0x003E80 is 16000 and 0x0100
// is 256. The block size is the capacity in millions of bytes divided by good minus system,
// rounded: 64000 / 15744 is about 4.07, giving 4. It is 0 when the two counts are equal, as there
// is nothing to divide by, and when the result does not fit.
TEST_F(CJMFStatusTest, BlockCountsAndBlockSize)
{
    struct Case {
        const char* name;
        std::uint64_t capacity;
        std::initializer_list<std::uint8_t> bytes;  // entry bytes 4 to 8
        std::uint32_t good, system;
        std::int32_t blockSize;
    };
    const Case cases[] = {
        {"16000 good, 256 system", 64000000000, {0x00, 0x3E, 0x80, 0x01, 0x00}, 16000, 256, 4},
        {"more system than good blocks: the count wraps", 64000000000, {0, 0, 100, 0, 200}, 100, 200, 0},
        {"as many system as good blocks", 64000000000, {0, 0x01, 0x00, 0x01, 0x00}, 256, 256, 0},
        {"rounds to nearest", 30000000000, {0, 0x1F, 0x40, 0, 0}, 8000, 0, 4},  // 3.75
        {"size beyond 32 bits", 0xFFFFFFFFFFFFFFFF, {0, 0, 1, 0, 0}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        CJMFStatus status;
        // Has to precede the init, which is the only stage that works out the block size.
        status.SetCapacity(c.capacity);
        status.InitFromSmart(SmartSectorBuilder().Entry(235, 4, c.bytes).Data(), Tables());
        EXPECT_EQ(status.GoodBlockCount(), c.good) << c.name;
        EXPECT_EQ(status.SystemBlockCount(), c.system) << c.name;
        EXPECT_EQ(status.BlockSize(), c.blockSize) << c.name;
    }
}

TEST_F(CJMFStatusTest, CountersOfAnUpdate)
{
    SmartSectorBuilder sector;
    // The byte order differs between entries. The power cycles are little-endian, and the bytes
    // around them, 0xAA, 0xBB and 0x99, must be ignored. The entries below are big-endian: 0x0102
    // is 258 failures, followed by three address bytes, channel and bank; 0x00012C is an average
    // of 300 and 0x000258 a maximum of 600.
    sector.Entry(12, 3, {0xAA, 0xBB, 0x34, 0x12, 0, 0, 0x99})  // bytes 5 to 8, little-endian
        .Entry(233, 4, {0x01, 0x02, 0x0A, 0x0B, 0x0C, 0x03, 0x05})
        .Entry(234, 4, {0x00, 0x01, 0x2C, 0x00, 0x02, 0x58})
        .Entry(235, 4, {0x00, 0x3E, 0x80, 0x01, 0x00});
    CJMFStatus status;
    EXPECT_TRUE(status.UpdateFromSmart(sector.Data()));
    EXPECT_EQ(status.PowerCycleCount(), 0x1234u);
    EXPECT_EQ(status.EccFailCount(), 258u);
    EXPECT_EQ(status.LastEccFailAddress(), (CJMFStatus::EccFailAddressBytes{0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(status.LastEccFailChannel(), 3);
    EXPECT_EQ(status.LastEccFailBank(), 5);
    EXPECT_EQ(status.AverageEraseCount(), 300u);
    EXPECT_EQ(status.MaximumEraseCount(), 600u);
    EXPECT_EQ(status.GoodBlockCount(), 16000u);
    EXPECT_EQ(status.SystemBlockCount(), 256u);
}

// One sector with entries for both stages goes to each stage alone. What the other stage owns must
// stay at its starting value, so a caller needs both calls for a full status.
TEST_F(CJMFStatusTest, EachStageDecodesOnlyItsOwnIds)
{
    SmartSectorBuilder sector;
    sector.Entry(12, 5, {7}).Entry(229, 5, {0xEC, 0xD7, 0x55, 0xB6, 0x78, 0, 0})
        .Entry(232, 4, {'0', '9', '0', '1', '0', '2', 4, 2}).Entry(233, 4, {0, 9}).Entry(234, 4, {0, 0, 5, 0, 0, 9});
    CJMFStatus init;
    init.InitFromSmart(sector.Data(), Tables());
    EXPECT_EQ(init.PowerCycleCount() + init.EccFailCount() + init.AverageEraseCount(), 0u);
    EXPECT_EQ(init.FlashVendor(), "Samsung");

    CJMFStatus update;
    update.UpdateFromSmart(sector.Data());
    EXPECT_EQ(update.FirmwareDate() + update.FlashVendor(), "");
    EXPECT_EQ(update.FlashId(), CJMFStatus::FlashIdBytes{});
    EXPECT_EQ(update.EccFailCount(), 9u);
}

TEST_F(CJMFStatusTest, VendorByMakerCodeWithoutATableEntry)
{
    const std::pair<std::uint8_t, const char*> makers[] = {
        {0x2C, "Micron"}, {0xEC, "Samsung"}, {0x98, "Toshiba"}, {0xAD, "Hynix"}, {0x89, "Intel"}, {0x45, "Unknown"},
    };
    // Differs from the IDs below in the fifth byte, 79 against 78. Even the maker it belongs to
    // finds no match, and the vendor comes from the first ID byte alone, while name and type stay
    // unknown.
    Table("EC D7 55 B6 79 Samsung 0 OTHER 32\n");
    for (const auto& maker : makers) {
        CJMFStatus status;
        status.InitFromSmart(FlashIdSector({maker.first, 0xD7, 0x55, 0xB6, 0x78, 1, 2}), Tables());
        EXPECT_EQ(status.FlashVendor(), maker.second);
        EXPECT_EQ(status.FlashName(), "Unknown");
        EXPECT_EQ(status.FlashType(), kFlashTypeUnknown);
    }
}

TEST_F(CJMFStatusTest, AMatchingEntryGivesVendorTypeAndName)
{
    // The vendor is a made-up X so that it cannot be mistaken for the one the maker code would
    // give. Only five bytes take part in the match: the trailing 0xFF and 0xEE do no harm. The
    // part names are joined with a slash and their sizes are left out.
    Table("2C D7 94 3E 84 X 1 A 16 B 16\n");
    CJMFStatus status;
    status.InitFromSmart(FlashIdSector({0x2C, 0xD7, 0x94, 0x3E, 0x84, 0xFF, 0xEE}), Tables());
    EXPECT_EQ(status.FlashVendor(), "X");
    EXPECT_EQ(status.FlashType(), kFlashTypeSLC);
    EXPECT_EQ(status.FlashName(), "A/B");
}

// The table is read to its end, and each match overwrites the vendor and the name. The type
// changes only for kinds 0 and 1, so a last match of kind 7 leaves the SLC of the match before it.
// A match without parts gives an empty name, not "Unknown".
TEST_F(CJMFStatusTest, TheLastMatchWins)
{
    struct Case {
        const char* name;
        std::string table;
        std::string vendor, flashName;
        std::int32_t type;
    };
    const Case cases[] = {
        {"two matches", "EC D7 55 B6 78 First 1 P1 8\nEC D7 55 B6 78 Second 0 P2 8\n", "Second", "P2", kFlashTypeMLC},
        {"a later non-match changes nothing", "EC D7 55 B6 78 First 1 P1 8\nEC D7 55 B6 77 Other 0 P2 8\n", "First",
         "P1", kFlashTypeSLC},
        {"last match of another kind keeps the type", "EC D7 55 B6 78 First 1 P1 8\nEC D7 55 B6 78 Second 7 P2 8\n",
         "Second", "P2", kFlashTypeSLC},
        {"a match without parts", "EC D7 55 B6 78 NoParts 0\n", "NoParts", "", kFlashTypeMLC},
        {"one part", "EC D7 55 B6 78 Samsung 0 K9LBG08U0M 32\n", "Samsung", "K9LBG08U0M", kFlashTypeMLC},
    };
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so the lines of the previous case have to go
        // before the next table is read.
        flash_.Clear();
        Table(c.table);
        CJMFStatus status;
        status.InitFromSmart(FlashIdSector({0xEC, 0xD7, 0x55, 0xB6, 0x78, 0, 0}), Tables());
        EXPECT_EQ(status.FlashVendor(), c.vendor) << c.name;
        EXPECT_EQ(status.FlashName(), c.flashName) << c.name;
        EXPECT_EQ(status.FlashType(), c.type) << c.name;
    }
}

// Both 234 entries are decoded in sector order, and average and maximum are both replaced by the
// later one.
TEST_F(CJMFStatusTest, ARepeatedIdTakesTheLaterEntry)
{
    SmartSectorBuilder sector;
    sector.Entry(234, 4, {0, 0, 1, 0, 0, 2}).Entry(9, 3, {1}).Entry(234, 4, {0, 0, 3, 0, 0, 4});
    CJMFStatus status;
    status.UpdateFromSmart(sector.Data());
    EXPECT_EQ(status.AverageEraseCount(), 3u);
    EXPECT_EQ(status.MaximumEraseCount(), 4u);
}

// A 32 GB JMF602 drive with eight Samsung 32 Gbit MLC parts, as the shipped table lists them.
SmartSectorBuilder Jmf602Drive32GB()
{
    SmartSectorBuilder sector;
    // In the entries that begin at byte 3, the two 100s fill bytes 3 and 4, so the raw value
    // starts at byte 5: 0xB7, 0x01 is 0x01B7, or 439 power cycles.
    sector.Entry(1, 3, {100, 100}).Entry(9, 3, {100, 100, 0x4D, 0x03})
        .Entry(12, 3, {100, 100, 0xB7, 0x01, 0, 0})
        .Entry(194, 3, {100, 100, 40})
        .Entry(229, 5, {0xEC, 0xD7, 0x55, 0xB6, 0x78, 0x00, 0x00})
        .Entry(232, 4, {'0', '8', '0', '3', '2', '1', 8, 1})
        .Entry(233, 4, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
        .Entry(234, 4, {0x00, 0x00, 0x23, 0x00, 0x00, 0x70})
        .Entry(235, 4, {0x00, 0x20, 0x00, 0x00, 0xBC});
    return sector;
}

TEST_F(CJMFStatusTest, Realistic32GBJmf602Drive)
{
    Table("EC D7 55 B6 78 Samsung 0 K9LBG08U0M 32 K9HCG08U1M 64\n");
    CJMFStatus status;
    status.SetCapacity(32017047552);
    const SmartData data = Jmf602Drive32GB().Data();
    ASSERT_TRUE(status.InitFromSmart(data, Tables()));
    status.UpdateFromSmart(data);
    EXPECT_EQ(status.FirmwareDate(), "08/03/21");
    EXPECT_EQ(status.Channels(), 8);
    EXPECT_EQ(status.Banks(), 1);
    EXPECT_EQ(status.GoodBlockCount(), 8192u);
    EXPECT_EQ(status.SystemBlockCount(), 188u);
    // 32017 / (8192 - 188) is just over 4.
    EXPECT_EQ(status.BlockSize(), 4);
    EXPECT_EQ(status.FlashVendor(), "Samsung");
    EXPECT_EQ(status.FlashName(), "K9LBG08U0M/K9HCG08U1M");
    EXPECT_EQ(status.FlashType(), kFlashTypeMLC);
    EXPECT_EQ(status.FlashId(), (CJMFStatus::FlashIdBytes{0xEC, 0xD7, 0x55, 0xB6, 0x78, 0, 0}));
    EXPECT_EQ(status.PowerCycleCount(), 439u);
    EXPECT_EQ(status.AverageEraseCount(), 35u);
    EXPECT_EQ(status.MaximumEraseCount(), 112u);
    EXPECT_EQ(status.EccFailCount(), 0u);
}

// The later sector offers another flash ID and date, both of which must be ignored, and new block
// counts, which are taken. As these are equal, 4096 each, working out the block size again would
// give 0; the 4 shows that it is kept from the init.
TEST_F(CJMFStatusTest, UpdatesLeaveTheHardwareAsInitFoundIt)
{
    Table("EC D7 55 B6 78 Samsung 0 K9LBG08U0M 32\n");
    CJMFStatus status;
    status.SetCapacity(32017047552);
    status.InitFromSmart(Jmf602Drive32GB().Data(), Tables());
    SmartSectorBuilder later;
    later.Entry(229, 5, {0x2C}).Entry(232, 4, {'1', '0', '0', '1', '0', '1', 2, 2}).Entry(235, 4, {0, 0x10, 0, 0x10, 0});
    status.UpdateFromSmart(later.Data());
    EXPECT_EQ(status.FirmwareDate(), "08/03/21");
    EXPECT_EQ(status.FlashVendor(), "Samsung");
    EXPECT_EQ(status.BlockSize(), 4);
    EXPECT_EQ(status.GoodBlockCount(), 4096u);
    EXPECT_EQ(status.SystemBlockCount(), 4096u);
}

// All entries have id 255, which neither stage decodes, and both calls still succeed. The vendor
// reads "Unknown" and not empty because the init looks it up even without an ID entry. With both
// block counts at 0, the block size is 0 too.
TEST_F(CJMFStatusTest, AllFFSector)
{
    const SmartData data = SmartSectorBuilder().Fill(0xFF).Data();
    CJMFStatus status;
    status.SetCapacity(64000000000);
    EXPECT_TRUE(status.InitFromSmart(data, Tables()));
    EXPECT_TRUE(status.UpdateFromSmart(data));
    EXPECT_EQ(status.FlashVendor(), "Unknown");
    EXPECT_EQ(status.FirmwareDate(), "");
    EXPECT_EQ(status.BlockSize(), 0);
}

TEST_F(CJMFStatusTest, FFInEveryPackedField)
{
    const std::initializer_list<std::uint8_t> ff = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    SmartSectorBuilder sector;
    for (std::uint8_t id : {12, 229, 232, 233, 234, 235}) {
        // Eleven bytes from byte 1 fill everything in a 12-byte entry except its id, so each field
        // gets its largest value.
        sector.Entry(id, 1, ff);
    }
    CJMFStatus status;
    status.SetCapacity(64000000000);
    status.InitFromSmart(sector.Data(), Tables());
    status.UpdateFromSmart(sector.Data());
    // The date bytes are copied without a check that they are digits. In the literal, each slash
    // also ends the hex escape before it.
    EXPECT_EQ(status.FirmwareDate(), "\xFF\xFF/\xFF\xFF/\xFF\xFF");
    EXPECT_EQ(status.Channels(), 255);
    // The limits show the field widths: 24 bits for good blocks and the average erase count, 16
    // for system blocks and failures, 32 for power cycles.
    EXPECT_EQ(status.GoodBlockCount(), 0xFFFFFFu);
    EXPECT_EQ(status.SystemBlockCount(), 0xFFFFu);
    EXPECT_EQ(status.BlockSize(), 0);  // 64000 / 16711680
    EXPECT_EQ(status.PowerCycleCount(), 0xFFFFFFFFu);
    EXPECT_EQ(status.EccFailCount(), 0xFFFFu);
    EXPECT_EQ(status.AverageEraseCount(), 0xFFFFFFu);
    EXPECT_EQ(status.LastEccFailBank(), 255);
}

TEST_F(CJMFStatusTest, CopiesAreIndependentValues)
{
    Table("EC D7 55 B6 78 Samsung 0 K9LBG08U0M 32\n");
    CJMFStatus status;
    status.InitFromSmart(Jmf602Drive32GB().Data(), Tables());
    const CJMFStatus copy = status;
    // Changes the failure count and address in the original after the copy was taken; the copy
    // must still show none of it, nor the new flash name.
    status.UpdateFromSmart(SmartSectorBuilder().Entry(233, 4, {0, 1, 9, 9, 9}).Data());
    status.SetFlashName("changed");
    EXPECT_EQ(copy.EccFailCount(), 0u);
    EXPECT_EQ(copy.LastEccFailAddress(), CJMFStatus::EccFailAddressBytes{});
    EXPECT_EQ(copy.FlashName(), "K9LBG08U0M");
}

}  // namespace
