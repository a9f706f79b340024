/*
 * Turns S.M.A.R.T. attribute entries into JmfValues and looks up the maker and part names behind a
 * flash ID. Both decoding stages walk the entries with ForEachAttribute and overwrite fields in
 * their own copy of the previous values, so a caller keeps earlier results by passing them on to
 * the next stage. The decoded block counts are what JmfBlockSize takes, and the decoded ID bytes
 * are what LookUpFlash matches against the chip table.
 */
#include "drive/jmf_decoding.h"

#include "drive/byte_order.h"
#include "util/double_precision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char kUnknownFlash[] = "Unknown";

struct FlashMaker {
    std::uint8_t code;
    const char* name;
};

// JEDEC manufacturer codes.
constexpr FlashMaker kFlashMakers[] = {
    {0x2C, "Micron"}, {0xEC, "Samsung"}, {0x98, "Toshiba"}, {0xAD, "Hynix"}, {0x89, "Intel"},
};

// An empty list gives an empty string, so a matching table entry without parts replaces "Unknown"
// with no name at all.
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

bool MatchesFlashId(const FlashEntry& entry, const JmfValues::FlashIdBytes& id)
{
    // The length compared is that of entry.id, so id must hold at least as many bytes.
    return std::equal(entry.id.begin(), entry.id.end(), id.begin());
}

// Shared by both stages, so each counter read also refreshes the counts taken when the drive was
// opened.
void DecodeBlockCounts(const SmartAttributeEntry& entry, JmfValues& values)
{
    values.goodBlockCount = ReadBE24(entry.bytes + jmf::kGoodBlockOffset);
    values.systemBlockCount = ReadBE16(entry.bytes + jmf::kSystemBlockOffset);
}

void DecodeHardwareEntry(const SmartAttributeEntry& entry, JmfValues& values)
{
    const std::uint8_t* b = entry.bytes;
    switch (entry.Id()) {
    case jmf::kFlashId:
        std::copy(b + jmf::kFlashIdOffset, b + jmf::kFlashIdOffset + jmf::kFlashIdLength, values.flashId.begin());
        break;
    case jmf::kFirmware: {
        const char* d = reinterpret_cast<const char*>(b + jmf::kFirmwareDateOffset);
        // The six characters are taken as they stand, with explicit lengths because no NUL is
        // relied on: "090710" becomes "09/07/10".
        values.firmwareDate = std::string(d, 2) + '/' + std::string(d + 2, 2) + '/' + std::string(d + 4, 2);
        values.channels = b[jmf::kChannelsOffset];
        values.banks = b[jmf::kBanksOffset];
        break;
    }
    case jmf::kBlockCount: DecodeBlockCounts(entry, values); break;
    default: break;
    }
}

void DecodeCounterEntry(const SmartAttributeEntry& entry, JmfValues& values)
{
    const std::uint8_t* b = entry.bytes;
    switch (entry.Id()) {
    // This field is little-endian, unlike the other multi-byte numbers decoded here.
    case jmf::kPowerCycleCount: values.powerCycleCount = ReadLE32(b + jmf::kPowerCycleOffset); break;
    case jmf::kEccFail:
        values.eccFailCount = ReadBE16(b + jmf::kEccFailCountOffset);
        std::copy(b + jmf::kEccFailAddressOffset, b + jmf::kEccFailAddressOffset + jmf::kEccFailAddressLength,
                  values.lastEccFailAddress.begin());
        values.lastEccFailChannel = b[jmf::kEccFailChannelOffset];
        values.lastEccFailBank = b[jmf::kEccFailBankOffset];
        break;
    case jmf::kEraseCount:
        values.averageEraseCount = ReadBE24(b + jmf::kAverageEraseOffset);
        values.maximumEraseCount = ReadBE24(b + jmf::kMaximumEraseOffset);
        break;
    case jmf::kBlockCount: DecodeBlockCounts(entry, values); break;
    default: break;
    }
}

}  // namespace

JmfValues DecodeJmfHardware(const SmartData& data, JmfValues previous)
{
    // The lambda changes the by-value parameter through its reference, so the caller's own object
    // stays as it was.
    ForEachAttribute(data, [&previous](const SmartAttributeEntry& entry) { DecodeHardwareEntry(entry, previous); });
    return previous;
}

JmfValues DecodeJmfCounters(const SmartData& data, JmfValues previous)
{
    ForEachAttribute(data, [&previous](const SmartAttributeEntry& entry) { DecodeCounterEntry(entry, previous); });
    return previous;
}

std::int32_t JmfBlockSize(std::uint64_t capacity, std::uint32_t goodBlocks, std::uint32_t systemBlocks)
{
    // With 100 good and 101 system blocks this is 4294967295, which passes the zero test and
    // yields a size of 0 for a 64 GB drive.
    const std::uint32_t usable = goodBlocks - systemBlocks;  // wraps when system > good
    if (usable == 0) {
        return 0;  // no finite size
    }
    const double megabytes = InDoublePrecision(InDoublePrecision(static_cast<double>(capacity) / 1000) / 1000);
    // Adding 0.5 before floor rounds to the nearest whole number: 64000000000 bytes over 30000
    // usable blocks is 64000 / 30000 = 2.13, then 2.63, then 2.
    const double size = std::floor(InDoublePrecision(InDoublePrecision(megabytes / usable) + 0.5));
    // Outside the 32-bit range the conversion would be undefined.
    if (size > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    // Both inputs of the division are unsigned, so size cannot be negative and the upper bound is
    // the only one to test.
    return static_cast<std::int32_t>(size);
}

const char* FlashMakerName(std::uint8_t makerCode)
{
    for (const FlashMaker& maker : kFlashMakers) {
        if (maker.code == makerCode) {
            return maker.name;
        }
    }
    return kUnknownFlash;
}

FlashIdentity LookUpFlash(const JmfValues::FlashIdBytes& id, const FlashTable& table)
{
    FlashIdentity identity;
    identity.name = kUnknownFlash;
    // The maker code supplies the fallback vendor; a matching table entry overwrites it below.
    identity.vendor = FlashMakerName(id[0]);
    for (const FlashEntry& entry : table.Entries()) {
        if (!MatchesFlashId(entry, id)) {
            continue;
        }
        identity.vendor = entry.name;
        // An entry of another kind leaves flashType alone, so the type may come from an earlier
        // match than the vendor and name do.
        if (entry.kind == kFlashKindMLC) {
            identity.flashType = kFlashTypeMLC;
        } else if (entry.kind == kFlashKindSLC) {
            identity.flashType = kFlashTypeSLC;
        }
        identity.name = JoinPartNames(entry.parts);
    }
    return identity;
}
