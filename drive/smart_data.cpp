/*
 * Keeps a SMART sector together with a packed list of the slots in use. Assign builds that list,
 * Reference reads it, and the counting and walking helpers rely on its having no gaps.
 */
#include "drive/smart_data.h"

#include <cstring>

void SmartData::Clear()
{
    std::memset(&sector_, 0, sizeof sector_);
    references_.fill(kEmpty);
}

void SmartData::Assign(const std::uint8_t (&sector)[ata::kSectorSize])
{
    std::memcpy(&sector_, sector, sizeof sector_);
    // Emptied before refilling, so a sector with fewer attributes leaves no old indices behind.
    references_.fill(kEmpty);
    std::size_t next = 0;
    for (int i = 0; i < kSmartAttributeSlots; ++i) {
        // Packs the used slots: ids 5, 0, 9 in slots 0 to 2 give references 0 and 2, then empty
        // ones.
        if (sector_.attributes[i].Id() != 0) {
            references_[next++] = static_cast<std::int8_t>(i);
        }
    }
}

const SmartAttributeEntry* SmartData::Reference(int k) const
{
    if (k < 0 || k >= kSmartAttributeSlots || references_[k] == kEmpty) {
        return nullptr;
    }
    return &sector_.attributes[references_[k]];
}

int CountAttributes(const SmartData& data)
{
    int count = 0;
    while (count < kSmartAttributeSlots && data.Reference(count) != nullptr) {
        ++count;
    }
    return count;
}

std::vector<NormalizedValue> NormalizedValues(const SmartData& data)
{
    std::vector<NormalizedValue> values;
    ForEachAttribute(data, [&values](const SmartAttributeEntry& entry) {
        values.push_back({entry.Id(), entry.bytes[3]});
    });
    return values;
}
