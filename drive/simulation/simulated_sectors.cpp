/*
 * Builds 512-byte ATA sectors in memory as a drive would send them. Numbers go in low byte first,
 * while text goes in with the two bytes of each word swapped. A checksum covers the bytes as they
 * stand when it is set, so every field and string has to be written before it.
 */
#include "drive/simulation/simulated_sectors.h"

#include "drive/byte_order.h"

namespace {

constexpr std::uint8_t kIdentifySignature = 0xA5;
constexpr std::uint64_t kLba28Limit = 0x0FFFFFFF;

void WriteWord(DriveSector& sector, std::size_t word, std::uint16_t value)
{
    sector[2 * word] = static_cast<std::uint8_t>(value & 0xFF);
    sector[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t SumOfBytes(const DriveSector& sector, std::size_t count)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += sector[i];
    }
    return static_cast<std::uint8_t>(sum);
}

}  // namespace

DriveSector DefaultIdentifySector(std::int64_t size)
{
    DriveSector sector{};
    const std::uint64_t sectors = size > 0 ? static_cast<std::uint64_t>(size) / ata::kSectorSize : 0;
    WriteWord(sector, 0, 0x0040);   // fixed device
    WriteWord(sector, 1, 16383);    // the CHS geometry of a large disk
    WriteWord(sector, 3, 16);
    WriteWord(sector, 6, 63);
    WriteWord(sector, 47, 0x8001);  // READ/WRITE MULTIPLE, 1 sector
    WriteWord(sector, 49, 0x2F00);  // LBA, DMA, IORDY
    WriteWord(sector, 53, 0x0007);
    // Words 60 and 61 hold a 28-bit count, so a larger one is capped: 1,000,204,886,016 bytes are
    // 1,953,525,168 sectors and store 268,435,455 here. Words 100 to 103 below take the full
    // count.
    WriteLE32(&sector[2 * 60], static_cast<std::uint32_t>(sectors > kLba28Limit ? kLba28Limit : sectors));
    WriteWord(sector, 80, 0x01F0);  // ATA/ATAPI-4 to -8
    WriteWord(sector, 82, 0x0069);  // S.M.A.R.T., power management, write cache, look-ahead
    WriteWord(sector, 83, 0x7400);  // 48-bit addressing, FLUSH CACHE
    WriteWord(sector, 84, 0x4000);
    WriteWord(sector, 85, 0x0069);  // ... and all of them enabled
    WriteWord(sector, 86, 0x3400);
    WriteWord(sector, 87, 0x4000);
    WriteWord(sector, 88, 0x407F);  // Ultra DMA 0 to 6, mode 6 selected
    WriteLE64(&sector[2 * 100], sectors);
    WriteWord(sector, 217, 0x0001);  // non-rotating medium
    return sector;
}

void WriteAtaString(DriveSector& sector, std::size_t offset, std::size_t length, const std::string& text)
{
    // A field that does not fit in the sector is not written at all, and text longer than the
    // field is cut. The length must be even, as bytes swap in pairs: "ABC" in 4 bytes is stored as
    // B, A, blank, C.
    for (std::size_t i = 0; i < length && offset + length <= sector.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        sector[offset + (i ^ 1)] = static_cast<std::uint8_t>(c);
    }
}

bool HasValidSmartChecksum(const DriveSector& sector)
{
    return SumOfBytes(sector, sector.size()) == 0;
}

void SetSmartChecksum(DriveSector& sector)
{
    // The cast keeps the low byte: a sum of 0x30 gives 0xD0, and a sum of 0 gives 0x100, stored as
    // 0.
    sector[511] = static_cast<std::uint8_t>(0x100 - SumOfBytes(sector, 511));
}

void SetIdentifyChecksum(DriveSector& sector)
{
    // The signature is part of the sum, so it is stored first.
    sector[510] = kIdentifySignature;
    sector[511] = static_cast<std::uint8_t>(0x100 - SumOfBytes(sector, 511));
}
