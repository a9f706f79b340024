// The Barefoot decoder alone: a function of the sector and the values read before.
#include "drive/barefoot_decoding.h"

#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(BarefootDecoding, EachFieldFromItsEntryAndTheRestAsBefore)
{
    BarefootValues before;
    before.powerOnHours = 7;
    before.totalSectorsWritten = 8;
    before.averageEraseCount = 9;
    before.others = {{190, 30}};
    const BarefootValues after = DecodeBarefoot(
        SmartSectorBuilder().Counter(9, 2931).Counter(207, 0x100000005F).Counter(194, 41).Counter(209, 99).Data(),
        before);
    EXPECT_EQ(after.powerOnHours, 2931u);
    // 0x100000005F also has bit 36 set; cut to 32 bits it leaves 0x5F, which is 95.
    EXPECT_EQ(after.maximumEraseCount, 0x5Fu) << "the low 32 bits";
    EXPECT_EQ(after.remainingLife, 99u);
    EXPECT_EQ(after.totalSectorsWritten, 8u) << "absent: as before";
    EXPECT_EQ(after.averageEraseCount, 9u) << "absent: as before";
    // Ids with a field of their own, such as 9, 207 and 209, stay out of this map. The new entry
    // for 194 joins the earlier 190 and does not clear it.
    EXPECT_EQ(after.others, (BarefootValues::AttributeMap{{190, 30}, {194, 41}}));
}

TEST(BarefootDecoding, AnEmptySectorGivesTheValuesBack)
{
    BarefootValues before;
    before.minimumEraseCount = 3;
    before.others = {{211, 1}};
    const BarefootValues after = DecodeBarefoot(SmartSectorBuilder().Data(), before);
    EXPECT_EQ(after.minimumEraseCount, 3u);
    EXPECT_EQ(after.others, before.others);
}

// Covers both ways a value is kept: id 9 goes 1 then 2 into its field, and id 194 goes 40 then 42
// into the map.
TEST(BarefootDecoding, ARepeatedIdTakesTheLaterEntry)
{
    const BarefootValues values =
        DecodeBarefoot(SmartSectorBuilder().Counter(194, 40).Counter(9, 1).Counter(194, 42).Counter(9, 2).Data(),
                       BarefootValues());
    EXPECT_EQ(values.powerOnHours, 2u);
    EXPECT_EQ(values.others.at(194), 42u);
}

}  // namespace
