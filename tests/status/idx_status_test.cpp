/*
 * Feeds hand-built SMART sectors to CIDXStatus and checks where each attribute ends up.
 * InitFromSmart takes no counters; UpdateFromSmart walks the entries, puts known ids into their
 * own members and the remaining ones into a map keyed by id. Values build up over successive
 * updates: an entry overwrites what it names, and whatever a sector leaves out stays as it was.
 * The tests go from single entries through a full drive to repeated ids, gaps and sectors full of
 * 0xFF.
 */
#include "status/idx_status.h"

#include "tests/support/empty_tables.h"
#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(CIDXStatus, StartsAtZero)
{
    const CIDXStatus status;
    EXPECT_EQ(status.ControllerKind(), 2);
    EXPECT_EQ(status.DriveNumber(), 0);
    // Joined strings are empty only if each part is, so one check covers three members; the sums
    // below work the same way.
    EXPECT_EQ(status.Model() + status.SerialNumber() + status.FirmwareVersion(), "");
    EXPECT_EQ(status.Capacity(), 0u);
    EXPECT_EQ(status.FlashType(), kFlashTypeUnknown);
    EXPECT_EQ(status.AverageEraseCount() + status.MaximumEraseCount() + status.MinimumEraseCount(), 0u);
    EXPECT_EQ(status.PowerOnHours() + status.TotalSectorsWritten() + status.MaximumPECountSpecification(), 0u);
    EXPECT_EQ(status.RemainingLife(), 0u);
    EXPECT_TRUE(status.OtherAttributes().empty());
    EXPECT_TRUE(status.TimeOfReading().is_not_a_date_time());
}

// Pins down byte order and width per attribute. Values are little-endian from entry byte 3: 0x10,
// 0x27 is 0x2710, or 10000. Erase counts and remaining life take four bytes and ignore the next
// four, which is why those cases put nonzero bytes there.
TEST(CIDXStatus, EntryBytesThreeToTen)
{
    struct Case {
        const char* name;
        std::uint8_t id;
        std::initializer_list<std::uint8_t> bytes;  // entry bytes 3 to 10
        // A plain function pointer, so each lambda must capture nothing and return exactly this
        // type; that is why the 32-bit members are cast.
        std::uint64_t (*read)(const CIDXStatus&);
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"power-on hours", 9, {0x10, 0x27, 0, 0, 0, 0, 0, 0}, [](const CIDXStatus& s) { return s.PowerOnHours(); },
         10000},
        {"average erase count: low 32 bits", 208, {0x2C, 0x01, 0, 0, 0x01, 0, 0, 0},
         [](const CIDXStatus& s) { return std::uint64_t(s.AverageEraseCount()); }, 300},
        {"maximum erase count: low 32 bits", 207, {0x58, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
         [](const CIDXStatus& s) { return std::uint64_t(s.MaximumEraseCount()); }, 600},
        {"minimum erase count: low 32 bits", 206, {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0},
         [](const CIDXStatus& s) { return std::uint64_t(s.MinimumEraseCount()); }, 0xFFFFFFFF},
        {"remaining life: low 32 bits", 209, {97, 0, 0, 0, 1, 2, 3, 4},
         [](const CIDXStatus& s) { return std::uint64_t(s.RemainingLife()); }, 97},
        {"raw read error rate: unsigned, all 64 bits", 1, {1, 0, 0, 0, 0, 0, 0, 0xFF},
         [](const CIDXStatus& s) { return s.RawReadErrorRate(); }, 0xFF00000000000001},
        {"total sectors written", 199, {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01},
         [](const CIDXStatus& s) { return s.TotalSectorsWritten(); }, 0x0123456789ABCDEF},
        {"maximum P/E count", 205, {0x10, 0x27},
         [](const CIDXStatus& s) { return s.MaximumPECountSpecification(); }, 10000},
    };
    for (const Case& c : cases) {
        // A fresh status per case, as values survive an update and would hide an attribute that
        // was not decoded.
        CIDXStatus status;
        EXPECT_TRUE(status.UpdateFromSmart(SmartSectorBuilder().Entry(c.id, 3, c.bytes).Data())) << c.name;
        EXPECT_EQ(c.read(status), c.expected) << c.name;
        // An id with a member of its own must not show up in the map as well.
        EXPECT_TRUE(status.OtherAttributes().empty()) << c.name;
    }
}

// A 64 GB Barefoot drive some months into its life.
SmartSectorBuilder Barefoot64GB()
{
    SmartSectorBuilder sector;
    // Ids 211 and 212 at the end have no member and are there to reach the map. The other counters
    // mostly differ from one another, so two swapped ids would be noticed.
    sector.Counter(1, 0).Counter(9, 2931).Counter(12, 412).Counter(184, 37).Counter(195, 0).Counter(196, 1)
        .Counter(197, 0).Counter(198, 1876543210).Counter(199, 987654321).Counter(200, 23456789)
        .Counter(201, 12345678).Counter(202, 5321).Counter(203, 4211).Counter(204, 0).Counter(205, 10000)
        .Counter(206, 12).Counter(207, 95).Counter(208, 41).Counter(209, 99).Counter(211, 0).Counter(212, 0);
    return sector;
}

TEST(CIDXStatus, Realistic64GBDrive)
{
    CIDXStatus status;
    const SmartData data = Barefoot64GB().Data();
    // Init succeeds but leaves the counters at zero, so the same sector has to be passed to
    // UpdateFromSmart before any of them can be read.
    ASSERT_TRUE(status.InitFromSmart(data, EmptyTables()));
    EXPECT_EQ(status.PowerOnHours(), 0u) << "the first decode reads nothing";
    status.UpdateFromSmart(data);
    EXPECT_EQ(status.RawReadErrorRate(), 0u);
    EXPECT_EQ(status.PowerOnHours(), 2931u);
    EXPECT_EQ(status.PowerCycleCount(), 412u);
    EXPECT_EQ(status.InitialBadBlockCount(), 37u);
    EXPECT_EQ(status.ProgramFailureBlockCount(), 0u);
    EXPECT_EQ(status.EraseFailureBlockCount(), 1u);
    EXPECT_EQ(status.ReadFailureBlockCount(), 0u);
    EXPECT_EQ(status.TotalSectorsRead(), 1876543210u);
    EXPECT_EQ(status.TotalSectorsWritten(), 987654321u);
    EXPECT_EQ(status.TotalReadCommands(), 23456789u);
    EXPECT_EQ(status.TotalWriteCommands(), 12345678u);
    EXPECT_EQ(status.TotalErrorBitsCount(), 5321u);
    EXPECT_EQ(status.CorrectableBitErrorSectors(), 4211u);
    EXPECT_EQ(status.BadBlockFullFlag(), 0u);
    EXPECT_EQ(status.MaximumPECountSpecification(), 10000u);
    EXPECT_EQ(status.MinimumEraseCount(), 12u);
    EXPECT_EQ(status.MaximumEraseCount(), 95u);
    EXPECT_EQ(status.AverageEraseCount(), 41u);
    EXPECT_EQ(status.RemainingLife(), 99u);
    // Unknown ids are recorded even with the value 0, whereas the unused entries of the sector,
    // whose id is 0, are not.
    EXPECT_EQ(status.OtherAttributes(), (CIDXStatus::AttributeMap{{211, 0}, {212, 0}}));
    EXPECT_EQ(status.FlashType(), kFlashTypeUnknown);
}

// The second sector holds attribute 9 alone. The hours move from 2931 to 2932, and the members it
// does not mention keep the values of the first.
TEST(CIDXStatus, AbsentAttributesKeepTheirValues)
{
    CIDXStatus status;
    status.UpdateFromSmart(Barefoot64GB().Data());
    status.UpdateFromSmart(SmartSectorBuilder().Counter(9, 2932).Data());
    EXPECT_EQ(status.PowerOnHours(), 2932u);
    EXPECT_EQ(status.MaximumPECountSpecification(), 10000u);
    EXPECT_EQ(status.AverageEraseCount(), 41u);
}

// The map is merged and not rebuilt: 190 survives a sector without it, while 194 goes from 41 to
// 42.
TEST(CIDXStatus, OtherIdsGoToTheMapAndAreReplaced)
{
    CIDXStatus status;
    status.UpdateFromSmart(SmartSectorBuilder().Counter(190, 30).Counter(194, 41).Data());
    status.UpdateFromSmart(SmartSectorBuilder().Counter(194, 42).Data());
    EXPECT_EQ(status.OtherAttributes(), (CIDXStatus::AttributeMap{{190, 30}, {194, 42}}));
}

// Entries are handled in sector order, so the second 208 overwrites the 5 with 6.
TEST(CIDXStatus, ARepeatedIdTakesTheLaterEntry)
{
    CIDXStatus status;
    status.UpdateFromSmart(SmartSectorBuilder().Counter(208, 5).Counter(9, 1).Counter(208, 6).Data());
    EXPECT_EQ(status.AverageEraseCount(), 6u);
}

TEST(CIDXStatus, ZeroIdsAndHolesDoNotStopTheWalk)
{
    SmartSectorBuilder sector;
    // Five empty entries lie between 9 and 12, and the last attribute sits in entry 29, the final
    // one of the 30 a SMART sector has. A walk that stopped at the first id of 0 would miss both
    // 12 and 208.
    sector.Counter(9, 1).Skip(5).Counter(12, 2).EntryAt(29, 208, 3, {7});
    CIDXStatus status;
    status.UpdateFromSmart(sector.Data());
    EXPECT_EQ(status.PowerCycleCount(), 2u);
    EXPECT_EQ(status.AverageEraseCount(), 7u);
}

// Each entry has id 255 and the same value, so they all fall on one map key. The value shows that
// the map keeps all 64 bits.
TEST(CIDXStatus, AllFFSector)
{
    CIDXStatus status;
    status.UpdateFromSmart(SmartSectorBuilder().Fill(0xFF).Data());
    EXPECT_EQ(status.OtherAttributes(), (CIDXStatus::AttributeMap{{255, 0xFFFFFFFFFFFFFFFF}}));
}

// Covers copy construction and assignment. The map is the part to watch: if it were shared, the
// copy would see 211 turn from 0 to 5 before the assignment.
TEST(CIDXStatus, CopiesAreIndependentValues)
{
    CIDXStatus status;
    status.SetModel("OCZ-VERTEX");
    status.UpdateFromSmart(Barefoot64GB().Data());
    CIDXStatus copy = status;
    status.UpdateFromSmart(SmartSectorBuilder().Counter(211, 5).Counter(9, 3000).Data());
    EXPECT_EQ(copy.Model(), "OCZ-VERTEX");
    EXPECT_EQ(copy.PowerOnHours(), 2931u);
    EXPECT_EQ(copy.OtherAttributes().at(211), 0u);
    copy = status;
    EXPECT_EQ(copy.OtherAttributes().at(211), 5u);
}

}  // namespace
