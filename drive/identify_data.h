#pragma once
// The texts of an IDENTIFY DEVICE sector: model, firmware version and serial number.
#include "drive/ata_commands.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using IdentifySector = std::array<std::uint8_t, ata::kSectorSize>;

struct IdentifyTexts {
    std::string model;
    std::string firmwareVersion;
    std::string serialNumber;
};

// Text fields: byte offset and length in the sector.
constexpr std::size_t kIdentifySerialOffset = 20;
constexpr std::size_t kIdentifySerialLength = 20;
constexpr std::size_t kIdentifyFirmwareOffset = 46;
constexpr std::size_t kIdentifyFirmwareLength = 8;
constexpr std::size_t kIdentifyModelOffset = 54;
constexpr std::size_t kIdentifyModelLength = 40;

// Puts one field into reading order and cuts its padding, in place, then returns its text.
// ATA strings hold two characters per 16-bit word, the first in the high byte.
std::string ExtractIdentifyField(std::uint8_t* field, std::size_t length);

// The three fields in the order model, firmware version, serial number; the sector keeps the
// swapped and cut fields.
IdentifyTexts ExtractIdentifyTexts(IdentifySector& sector);
