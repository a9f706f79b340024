#pragma once
// Where the two controller families keep their values inside a 12-byte attribute entry.
// Offsets count from the entry's id byte. Shared by controller detection and the decoders.
#include <cstddef>
#include <cstdint>

namespace barefoot {

// The Barefoot stores each counter in the 8 bytes the standard splits into current value, worst
// value and raw value: bytes 3 to 10, one little-endian number.
constexpr std::size_t kValueOffset = 3;

constexpr std::uint8_t kRawReadErrorRate = 1;
constexpr std::uint8_t kPowerOnHours = 9;
constexpr std::uint8_t kPowerCycleCount = 12;
constexpr std::uint8_t kInitialBadBlockCount = 184;
constexpr std::uint8_t kProgramFailureBlockCount = 195;
constexpr std::uint8_t kEraseFailureBlockCount = 196;
constexpr std::uint8_t kReadFailureBlockCount = 197;
constexpr std::uint8_t kTotalSectorsRead = 198;
constexpr std::uint8_t kTotalSectorsWritten = 199;
constexpr std::uint8_t kTotalReadCommands = 200;
constexpr std::uint8_t kTotalWriteCommands = 201;
constexpr std::uint8_t kTotalErrorBitsCount = 202;
constexpr std::uint8_t kCorrectableBitErrorSectors = 203;
constexpr std::uint8_t kBadBlockFullFlag = 204;
constexpr std::uint8_t kMaximumPECountSpecification = 205;
constexpr std::uint8_t kMinimumEraseCount = 206;
constexpr std::uint8_t kMaximumEraseCount = 207;
constexpr std::uint8_t kAverageEraseCount = 208;
constexpr std::uint8_t kRemainingLife = 209;

}  // namespace barefoot

namespace jmf {

constexpr std::uint8_t kPowerCycleCount = 12;  // bytes 5 to 8, little-endian
constexpr std::size_t kPowerCycleOffset = 5;

constexpr std::uint8_t kFlashId = 229;  // bytes 5 to 11
constexpr std::size_t kFlashIdOffset = 5;
constexpr std::size_t kFlashIdLength = 7;

constexpr std::uint8_t kFirmware = 232;  // date as six ASCII digits YYMMDD, channels, banks
constexpr std::size_t kFirmwareDateOffset = 4;
constexpr std::size_t kFirmwareDateDigits = 6;
constexpr std::size_t kChannelsOffset = 10;
constexpr std::size_t kBanksOffset = 11;

constexpr std::uint8_t kEccFail = 233;  // count (BE16), address (3 bytes), channel, bank
constexpr std::size_t kEccFailCountOffset = 4;
constexpr std::size_t kEccFailAddressOffset = 6;
constexpr std::size_t kEccFailAddressLength = 3;
constexpr std::size_t kEccFailChannelOffset = 9;
constexpr std::size_t kEccFailBankOffset = 10;

constexpr std::uint8_t kEraseCount = 234;  // average (BE24), maximum (BE24)
constexpr std::size_t kAverageEraseOffset = 4;
constexpr std::size_t kMaximumEraseOffset = 7;

constexpr std::uint8_t kBlockCount = 235;  // good (BE24), system (BE16)
constexpr std::size_t kGoodBlockOffset = 4;
constexpr std::size_t kSystemBlockOffset = 7;

}  // namespace jmf
