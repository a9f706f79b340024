#pragma once
// Builds S.M.A.R.T. data sectors for tests: attribute entries slot by slot, written as the
// drives write them.
#include "drive/ata_commands.h"
#include "drive/smart_data.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

class SmartSectorBuilder {
public:
    SmartSectorBuilder() { std::memset(bytes_, 0, sizeof bytes_); }

    // Entry in the next slot: the id, then bytes from entry offset `offset` on (the rest 0).
    SmartSectorBuilder& Entry(std::uint8_t id, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
    {
        return EntryAt(next_, id, offset, bytes);
    }

    SmartSectorBuilder& EntryAt(int slot, std::uint8_t id, std::size_t offset,
                                std::initializer_list<std::uint8_t> bytes)
    {
        std::uint8_t* entry = Slot(slot);
        entry[0] = id;
        std::size_t at = offset;
        for (std::uint8_t b : bytes) {
            if (at < kSmartAttributeEntrySize) {
                entry[at++] = b;
            }
        }
        next_ = slot + 1;
        return *this;
    }

    // A Barefoot counter: bytes 3 to 10 little-endian.
    SmartSectorBuilder& Counter(std::uint8_t id, std::uint64_t value)
    {
        std::uint8_t* entry = Slot(next_++);
        entry[0] = id;
        for (int i = 0; i < 8; ++i) {
            entry[3 + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        return *this;
    }

    SmartSectorBuilder& Skip(int slots)
    {
        next_ += slots;
        return *this;
    }

    SmartSectorBuilder& Fill(std::uint8_t value)
    {
        std::memset(bytes_, value, sizeof bytes_);
        return *this;
    }

    const std::uint8_t (&Bytes() const)[ata::kSectorSize] { return bytes_; }

    SmartData Data() const
    {
        SmartData data;
        data.Assign(bytes_);
        return data;
    }

private:
    std::uint8_t* Slot(int slot)
    {
        if (slot < 0 || slot >= kSmartAttributeSlots) {
            throw std::out_of_range("attribute slot");
        }
        return bytes_ + 2 + kSmartAttributeEntrySize * static_cast<std::size_t>(slot);
    }

    std::uint8_t bytes_[ata::kSectorSize];
    int next_ = 0;
};
