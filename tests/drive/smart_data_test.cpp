/*
 * Checks how SmartData finds the used entries of a 30-slot attribute table. The builder lays out a
 * raw sector, SmartData takes it in, and the tests read it back through numbered references that
 * skip slots with id 0. They also cover copying, reassigning and clearing, where references must
 * stay tied to the object's own sector.
 */
#include "drive/smart_data.h"

#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns references back into slot numbers by subtracting the table's start. Trying all 30 numbers
// also exposes a reference beyond the expected ones.
std::vector<int> ReferencedSlots(const SmartData& data)
{
    std::vector<int> slots;
    for (int k = 0; k < kSmartAttributeSlots; ++k) {
        if (const SmartAttributeEntry* entry = data.Reference(k)) {
            slots.push_back(static_cast<int>(entry - data.Sector().attributes));
        }
    }
    return slots;
}

TEST(SmartData, ReferencesSkipEmptySlotsInTableOrder)
{
    SmartSectorBuilder sector;
    sector.Counter(9, 1).Skip(2).Counter(12, 2);
    const SmartData data = sector.Data();
    EXPECT_EQ(ReferencedSlots(data), (std::vector<int>{0, 3}));
    EXPECT_EQ(CountAttributes(data), 2);
    EXPECT_EQ(data.Reference(2), nullptr);
    EXPECT_EQ(data.Reference(-1), nullptr);
    EXPECT_EQ(data.Reference(30), nullptr);
}

TEST(SmartData, ZeroIdsInTheMiddleAndAtTheLastSlot)
{
    SmartSectorBuilder sector;
    // Slot 0 has id 0 but nonzero bytes after it: the id alone decides that a slot is empty. Slot
    // 29 is the last one, so it guards the loop's end.
    sector.EntryAt(0, 0, 1, {0xFF, 0xFF}).EntryAt(14, 0xC2, 3, {40}).EntryAt(29, 0xE9, 4, {1});
    const SmartData data = sector.Data();
    EXPECT_EQ(ReferencedSlots(data), (std::vector<int>{14, 29}));
    EXPECT_EQ(CountAttributes(data), 2);
}

TEST(SmartData, AllFFSectorHasThirtyReferences)
{
    const SmartData data = SmartSectorBuilder().Fill(0xFF).Data();
    EXPECT_EQ(CountAttributes(data), 30);
    int visited = 0;
    ForEachAttribute(data, [&](const SmartAttributeEntry& entry) { visited += entry.Id() == 0xFF; });
    EXPECT_EQ(visited, 30);
}

TEST(SmartData, ACopyRefersToItsOwnSector)
{
    SmartData original = SmartSectorBuilder().Counter(9, 1).Data();
    const SmartData copy = original;
    SmartSectorBuilder other;
    other.Counter(12, 2).Counter(1, 3);
    // The original now holds 12 and 1. A copy whose references still pointed into the original
    // would see id 12 here instead of 9.
    original.Assign(other.Bytes());
    ASSERT_NE(copy.Reference(0), nullptr);
    EXPECT_EQ(copy.Reference(0)->Id(), 9);
    EXPECT_EQ(copy.Reference(1), nullptr);
    EXPECT_GE(copy.Reference(0), copy.Sector().attributes);
    EXPECT_LT(copy.Reference(0), copy.Sector().attributes + kSmartAttributeSlots);
    EXPECT_EQ(CountAttributes(original), 2);
}

TEST(SmartData, ClearEmptiesSectorAndReferences)
{
    SmartData data = SmartSectorBuilder().Fill(0xFF).Data();
    data.Clear();
    EXPECT_EQ(CountAttributes(data), 0);
    // This byte lies outside the attribute table and was 0xFF, so clearing the entries alone would
    // not be enough.
    EXPECT_EQ(data.Sector().unused[149], 0);
}

}  // namespace
