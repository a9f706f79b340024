#pragma once
// The sectors a simulated drive answers with: the IDENTIFY sector an SSD of the period sends,
// its strings in ATA order, and the checksums of both sectors.
#include "drive/ata_commands.h"
#include "drive/disk_cache_information.h"

#include <array>
#include <cstdint>
#include <string>

using DriveSector = std::array<std::uint8_t, ata::kSectorSize>;
using CacheInformation = std::array<std::uint8_t, disk_cache::kSize>;

// A fixed device with LBA, DMA and 48-bit addressing of size bytes, S.M.A.R.T. supported and
// enabled, a non-rotating medium; no strings, no checksum.
DriveSector DefaultIdentifySector(std::int64_t size);

// text padded with blanks to length bytes at offset, the two characters of every word swapped.
void WriteAtaString(DriveSector& sector, std::size_t offset, std::size_t length, const std::string& text);

// Byte 511 of a S.M.A.R.T. data sector: the bytes of the sector add up to 0.
bool HasValidSmartChecksum(const DriveSector& sector);
void SetSmartChecksum(DriveSector& sector);

// Word 255 of an IDENTIFY sector: the signature A5, then the checksum byte.
void SetIdentifyChecksum(DriveSector& sector);
