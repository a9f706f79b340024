/*
 * Decodes the SMART entries of a JMicron drive in two passes with different lifetimes.
 * InitFromSmart takes the hardware data, derives the block size from the capacity and block
 * counts, and looks the flash ID up in the flash table. UpdateFromSmart takes only the counters
 * and leaves the derived values alone. Both passes share DecodeBlockCounts, because the block
 * counts are needed for the block size and are also refreshed later.
 */
#include "status/jmf_status.h"

#include "drive/byte_order.h"
#include "drive/controller_detection.h"
#include "util/double_precision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kJMicronKind = static_cast<std::int32_t>(ControllerCode::JMicron);
const char kUnknown[] = "Unknown";

struct FlashMaker {
    std::uint8_t code;
    const char* name;
};

// JEDEC manufacturer codes.
constexpr FlashMaker kFlashMakers[] = {
    {0x2C, "Micron"}, {0xEC, "Samsung"}, {0x98, "Toshiba"}, {0xAD, "Hynix"}, {0x89, "Intel"},
};

// Parts named A and B give "A/B"; an empty list gives an empty text.
std::string JoinPartNames(const std::vector<FlashPart>& parts)
{
    std::string names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            names += '/';
        }
        names += parts[i].name;
    }
    return names;
}

// Compares as many bytes as the table entry's id holds, so that id must not be longer than
// FlashIdBytes.
bool Matches(const FlashEntry& entry, const CJMFStatus::FlashIdBytes& id)
{
    return std::equal(entry.id.begin(), entry.id.end(), id.begin());
}

}  // namespace

// For 64,000,000,000 bytes with 8192 good and 92 system blocks: 64000 MB over 8100 blocks is about
// 7.9, plus 0.5 is 8.4, and the floor gives 8.
std::int32_t JmfBlockSize(std::uint64_t capacity, std::uint32_t goodBlocks, std::uint32_t systemBlocks)
{
    const std::uint32_t usable = goodBlocks - systemBlocks;  // wraps when system > good
    if (usable == 0) {
        return 0;  // no finite size
    }
    const double megabytes = InDoublePrecision(InDoublePrecision(static_cast<double>(capacity) / 1000) / 1000);
    const double size = std::floor(InDoublePrecision(InDoublePrecision(megabytes / usable) + 0.5));
    // Outside the 32-bit range the conversion would be undefined.
    if (size > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(size);
}

const char* FlashMakerName(std::uint8_t makerCode)
{
    for (const FlashMaker& maker : kFlashMakers) {
        if (maker.code == makerCode) {
            return maker.name;
        }
    }
    return kUnknown;
}

CJMFStatus::CJMFStatus() : CSSDStatus(kJMicronKind) {}

CJMFStatus::~CJMFStatus() = default;

bool CJMFStatus::InitFromSmart(const SmartData& data)
{
    // The order matters: the block size needs the block counts and the flash lookup needs the
    // flash ID, both decoded here. Capacity() must have been set before.
    ForEachAttribute(data, [this](const SmartAttributeEntry& entry) { DecodeHardware(entry); });
    blockSize_ = JmfBlockSize(Capacity(), goodBlockCount_, systemBlockCount_);
    IdentifyFlash(FlashTable::Instance());
    return true;
}

bool CJMFStatus::UpdateFromSmart(const SmartData& data)
{
    ForEachAttribute(data, [this](const SmartAttributeEntry& entry) { DecodeCounters(entry); });
    return true;
}

void CJMFStatus::IdentifyFlash(const FlashTable& table)
{
    // Fallbacks for an ID that the table does not know; a match below replaces both.
    flashName_ = kUnknown;
    flashVendor_ = FlashMakerName(flashId_[0]);
    for (const FlashEntry& entry : table.Entries()) {
        if (!Matches(entry, flashId_)) {
            continue;
        }
        flashVendor_ = entry.name;
        // A kind other than these two leaves the flash type as it was.
        if (entry.kind == kFlashKindMLC) {
            SetFlashType(kFlashTypeMLC);
        } else if (entry.kind == kFlashKindSLC) {
            SetFlashType(kFlashTypeSLC);
        }
        // There is no break here, so a later match overwrites this one.
        flashName_ = JoinPartNames(entry.parts);
    }
}

void CJMFStatus::DecodeHardware(const SmartAttributeEntry& entry)
{
    const std::uint8_t* b = entry.bytes;
    switch (entry.Id()) {
    case jmf::kFlashId:
        std::copy(b + jmf::kFlashIdOffset, b + jmf::kFlashIdOffset + jmf::kFlashIdLength, flashId_.begin());
        break;
    case jmf::kFirmware: {
        const char* d = reinterpret_cast<const char*>(b + jmf::kFirmwareDateOffset);
        // The date is six characters without a terminator, hence the fixed lengths: "081203"
        // becomes "08/12/03".
        firmwareDate_ = std::string(d, 2) + '/' + std::string(d + 2, 2) + '/' + std::string(d + 4, 2);
        channels_ = b[jmf::kChannelsOffset];
        banks_ = b[jmf::kBanksOffset];
        break;
    }
    case jmf::kBlockCount: DecodeBlockCounts(entry); break;
    default: break;
    }
}

void CJMFStatus::DecodeCounters(const SmartAttributeEntry& entry)
{
    const std::uint8_t* b = entry.bytes;
    switch (entry.Id()) {
    // This counter is little-endian, while the other multi-byte counts of this drive are read
    // big-endian.
    case jmf::kPowerCycleCount: powerCycleCount_ = ReadLE32(b + jmf::kPowerCycleOffset); break;
    case jmf::kEccFail:
        eccFailCount_ = ReadBE16(b + jmf::kEccFailCountOffset);
        std::copy(b + jmf::kEccFailAddressOffset, b + jmf::kEccFailAddressOffset + jmf::kEccFailAddressLength,
                  lastEccFailAddress_.begin());
        lastEccFailChannel_ = b[jmf::kEccFailChannelOffset];
        lastEccFailBank_ = b[jmf::kEccFailBankOffset];
        break;
    case jmf::kEraseCount:
        SetAverageEraseCount(ReadBE24(b + jmf::kAverageEraseOffset));
        SetMaximumEraseCount(ReadBE24(b + jmf::kMaximumEraseOffset));
        break;
    // The new counts do not change blockSize_, which is computed in InitFromSmart alone.
    case jmf::kBlockCount: DecodeBlockCounts(entry); break;
    default: break;
    }
}

// The good count has three bytes and the system count two, so they end at 16,777,215 and 65,535.
void CJMFStatus::DecodeBlockCounts(const SmartAttributeEntry& entry)
{
    goodBlockCount_ = ReadBE24(entry.bytes + jmf::kGoodBlockOffset);
    systemBlockCount_ = ReadBE16(entry.bytes + jmf::kSystemBlockOffset);
}
