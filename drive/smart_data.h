#pragma once
// The S.M.A.R.T. data sector as a drive returned it, with references to its attribute entries.
// Every decoder starts from this record.
#include "drive/ata_commands.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kSmartAttributeSlots = 30;
constexpr std::size_t kSmartAttributeEntrySize = 12;

// One 12-byte attribute entry. Decoders read it by offset: byte 0 is the id (0 = unused slot);
// the rest is interpreted per controller family.
struct SmartAttributeEntry {
    std::uint8_t bytes[kSmartAttributeEntrySize];

    std::uint8_t Id() const { return bytes[0]; }
};
static_assert(sizeof(SmartAttributeEntry) == kSmartAttributeEntrySize, "an attribute entry is 12 bytes");

struct SmartSector {
    std::uint8_t revision[2];
    SmartAttributeEntry attributes[kSmartAttributeSlots];
    std::uint8_t unused[150];
};
static_assert(sizeof(SmartSector) == ata::kSectorSize, "the data sector is 512 bytes");

class SmartData {
public:
    SmartData() { Clear(); }

    // Zeroes the sector and empties every reference.
    void Clear();

    // Copies a 512-byte sector in and references its entries with a non-zero id, in table order.
    void Assign(const std::uint8_t (&sector)[ata::kSectorSize]);

    const SmartSector& Sector() const { return sector_; }

    // Reference k (0..29): the k-th entry with a non-zero id, or nullptr when there is none.
    const SmartAttributeEntry* Reference(int k) const;

private:
    static constexpr std::int8_t kEmpty = -1;

    SmartSector sector_;
    // Entry indices into this record's own sector, so that a copy refers to its own copy.
    std::array<std::int8_t, kSmartAttributeSlots> references_;
};

// The references from the first up to the first empty one (0 to 30).
int CountAttributes(const SmartData& data);

// The walk of every decoder: references from the first, at most CountAttributes of them,
// stopping at an empty reference or an entry whose id is 0.
template <class Visit>
void ForEachAttribute(const SmartData& data, Visit visit)
{
    const int count = CountAttributes(data);
    for (int k = 0; k < count && k < kSmartAttributeSlots; ++k) {
        const SmartAttributeEntry* entry = data.Reference(k);
        if (entry == nullptr || entry->Id() == 0) {
            return;
        }
        visit(*entry);
    }
}

// An attribute's id and its normalized ("current") value, byte 3 of its entry in the standard
// layout (a Barefoot drive keeps a counter there instead).
struct NormalizedValue {
    std::uint8_t id = 0;
    std::uint8_t value = 0;
};

// Every attribute's normalized value, in table order.
std::vector<NormalizedValue> NormalizedValues(const SmartData& data);
