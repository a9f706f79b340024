#pragma once
// Decoding of an Indilinx Barefoot drive's S.M.A.R.T. data: every attribute is an 8-byte
// counter. A pure function of the data sector.
#include "drive/smart_data.h"

#include <cstdint>
#include <map>

struct BarefootValues {
    // Attributes without a field of their own, by id, with their latest value.
    using AttributeMap = std::map<std::uint8_t, std::uint64_t>;

    std::uint64_t rawReadErrorRate = 0;             // 1
    std::uint64_t powerOnHours = 0;                 // 9
    std::uint64_t powerCycleCount = 0;              // 12
    std::uint64_t initialBadBlockCount = 0;         // 184
    std::uint64_t programFailureBlockCount = 0;     // 195
    std::uint64_t eraseFailureBlockCount = 0;       // 196
    std::uint64_t readFailureBlockCount = 0;        // 197
    std::uint64_t totalSectorsRead = 0;             // 198
    std::uint64_t totalSectorsWritten = 0;          // 199
    std::uint64_t totalReadCommands = 0;            // 200
    std::uint64_t totalWriteCommands = 0;           // 201
    std::uint64_t totalErrorBitsCount = 0;          // 202
    std::uint64_t correctableBitErrorSectors = 0;   // 203: sectors read with correctable bit errors
    std::uint64_t badBlockFullFlag = 0;             // 204
    std::uint64_t maximumPECountSpecification = 0;  // 205
    std::uint32_t minimumEraseCount = 0;            // 206, low 32 bits
    std::uint32_t maximumEraseCount = 0;            // 207, low 32 bits
    std::uint32_t averageEraseCount = 0;            // 208, low 32 bits
    std::uint32_t remainingLife = 0;                // 209, low 32 bits: percent, the drive's own figure
    AttributeMap others;
};

// The values of one sector over those of the read before: a field whose attribute the sector
// lacks keeps its previous value, an id given twice takes the later entry.
BarefootValues DecodeBarefoot(const SmartData& data, BarefootValues previous);
