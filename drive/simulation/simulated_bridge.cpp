/*
 * Plays the bridge's end of a SCSI pass-through: it decides what a request block asks and lays out
 * the reply in the output buffer. ReadBridgeCall checks the block's layout, compares its CDB with
 * the tables of the drive's protocol and leaves the result in a BridgeCall. The caller picks
 * status, sense and data for that result and hands the same BridgeCall to WriteBridgeAnswer, which
 * copies to the block's offsets without checking them again, so it may only follow a
 * ReadBridgeCall that returned true. Nothing is remembered here between calls: JMicron's progress
 * comes in as JMicronPending, is only read, and has to be advanced by the caller.
 */
#include "drive/simulation/simulated_bridge.h"

#include "drive/byte_order.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using usb_bridge::NVMeRead;
using usb_bridge::Protocol;

constexpr std::uint32_t kSatSector = 512;
constexpr std::uint32_t kIdentifyController = 4096;
constexpr std::uint32_t kLongestTransfer = 64 * 1024;

// One command a bridge takes, its CDB written out as the bridge tables give it.
struct ExpectedCdb {
    BridgeAsk ask;
    std::uint8_t cdbLength;
    std::uint8_t direction;
    // Compared for equality with the block's transfer length, so a request for more or less than
    // this does not match.
    std::uint32_t dataLength;
    // Bytes a table row leaves out are 0 and still have to match, up to cdbLength.
    std::uint8_t cdb[16];
};

// ATA PASS-THROUGH (16) and (12): PIO data in, one 512-byte block, the registers of each read.
// The device byte (16: byte 13, 12: byte 8) may be 0 or 0xA0; it is checked apart.
const ExpectedCdb kSat16[] = {
    {BridgeAsk::Identify, 16, scsi::kDataIn, kSatSector,
     {0x85, 0x08, 0x0E, 0, 0x00, 0, 1, 0, 0, 0, 0x00, 0, 0x00, 0, 0xEC, 0}},
    {BridgeAsk::ReadData, 16, scsi::kDataIn, kSatSector,
     {0x85, 0x08, 0x0E, 0, 0xD0, 0, 1, 0, 0, 0, 0x4F, 0, 0xC2, 0, 0xB0, 0}},
    {BridgeAsk::ReadThresholds, 16, scsi::kDataIn, kSatSector,
     {0x85, 0x08, 0x0E, 0, 0xD1, 0, 1, 0, 0, 0, 0x4F, 0, 0xC2, 0, 0xB0, 0}},
};
constexpr std::size_t kSat16Device = 13;
const ExpectedCdb kSat12[] = {
    {BridgeAsk::Identify, 12, scsi::kDataIn, kSatSector, {0xA1, 0x08, 0x0E, 0x00, 1, 0, 0x00, 0x00, 0, 0xEC, 0, 0}},
    {BridgeAsk::ReadData, 12, scsi::kDataIn, kSatSector, {0xA1, 0x08, 0x0E, 0xD0, 1, 0, 0x4F, 0xC2, 0, 0xB0, 0, 0}},
    {BridgeAsk::ReadThresholds, 12, scsi::kDataIn, kSatSector, {0xA1, 0x08, 0x0E, 0xD1, 1, 0, 0x4F, 0xC2, 0, 0xB0, 0, 0}},
};
constexpr std::size_t kSat12Device = 8;

// ASMedia: opcode, NVMe opcode, CDW10 bits 7:0 in byte 3, bits 31:16 in bytes 6-7.
const ExpectedCdb kASMedia[] = {
    {BridgeAsk::NVMeIdentify, 16, scsi::kDataIn, kIdentifyController, {0xE6, 0x06, 0, 0x01}},
    {BridgeAsk::NVMeHealthLog, 16, scsi::kDataIn, kSatSector, {0xE6, 0x02, 0, 0x02, 0, 0, 0x00, 0x7F}},
};
// Realtek: opcode, transfer length little-endian, NVMe opcode, CDW10 bits 7:0.
const ExpectedCdb kRealtek[] = {
    {BridgeAsk::NVMeIdentify, 16, scsi::kDataIn, kIdentifyController, {0xE4, 0x00, 0x10, 0x06, 0x01}},
    {BridgeAsk::NVMeHealthLog, 16, scsi::kDataIn, kSatSector, {0xE4, 0x00, 0x02, 0x02, 0x02}},
};
// JMicron: admin | phase in byte 1, the length in bytes 3-5 (the data phase's follows the command).
const ExpectedCdb kJMicron[] = {
    {BridgeAsk::JMicronCommand, 12, scsi::kDataOut, kSatSector, {0xA1, 0x80, 0, 0x00, 0x02, 0x00}},
    {BridgeAsk::NVMeIdentify, 12, scsi::kDataIn, kIdentifyController, {0xA1, 0x82, 0, 0x00, 0x10, 0x00}},
    {BridgeAsk::NVMeHealthLog, 12, scsi::kDataIn, kSatSector, {0xA1, 0x82, 0, 0x00, 0x02, 0x00}},
    {BridgeAsk::JMicronResponse, 12, scsi::kDataIn, kSatSector, {0xA1, 0x8F, 0, 0x00, 0x02, 0x00}},
};

template <std::size_t N>
std::vector<ExpectedCdb> Table(const ExpectedCdb (&table)[N])
{
    return std::vector<ExpectedCdb>(table, table + N);
}

// An empty list, from a bridge that does not speak or a SAT bridge that takes neither form, makes
// ReadBridgeCall answer UnknownOpcode for whatever reaches the tables.
std::vector<ExpectedCdb> CommandsOf(const UsbDescription& usb)
{
    std::vector<ExpectedCdb> commands;
    if (!usb.speaks) {
        return commands;
    }
    switch (usb.protocol) {
    case Protocol::Sat:
        if (usb.takesSat16) {
            commands = Table(kSat16);
        }
        if (usb.takesSat12) {
            const std::vector<ExpectedCdb> twelve = Table(kSat12);
            commands.insert(commands.end(), twelve.begin(), twelve.end());
        }
        break;
    case Protocol::ASMedia:
        commands = Table(kASMedia);
        break;
    case Protocol::Realtek:
        commands = Table(kRealtek);
        break;
    case Protocol::JMicron:
        commands = Table(kJMicron);
        break;
    }
    return commands;
}

// The device byte of a SAT CDB is the one byte the table leaves a choice in.
bool SameCdb(const ExpectedCdb& expected, const std::uint8_t* cdb)
{
    // The copy takes 16 bytes whatever the CDB length, so the caller must pass a full 16-byte
    // buffer.
    std::uint8_t received[16];
    std::memcpy(received, cdb, sizeof received);
    // Opcode 0xA1 is shared with JMicron, whose rows have 0x80, 0x82 or 0x8F in byte 1. Testing
    // for 0x08 keeps the device byte's leeway to SAT, and JMicron's byte 8 must be exactly 0.
    if (expected.cdb[0] == 0x85 || (expected.cdb[0] == 0xA1 && expected.cdb[1] == 0x08)) {
        const std::size_t device = expected.cdb[0] == 0x85 ? kSat16Device : kSat12Device;
        if (received[device] == 0xA0) {
            received[device] = 0;
        }
    }
    return std::memcmp(received, expected.cdb, expected.cdbLength) == 0;
}

// What a JMicron command block asks: the signature, opcode, NSID and CDW10 of one of the two
// reads, every other word 0.
bool ReadJMicronBlock(const std::uint8_t* block, NVMeRead& read)
{
    // Byte offsets 8, 12 and 48 are words 2, 3 and 12, which the loop below skips together with
    // the signature in word 0.
    const std::uint32_t opcode = ReadLE32(block + 8);
    const std::uint32_t nsid = ReadLE32(block + 12);
    const std::uint32_t cdw10 = ReadLE32(block + 48);
    for (std::size_t word = 0; word < kSatSector / 4; ++word) {
        if (word != 0 && word != 2 && word != 3 && word != 12 && ReadLE32(block + 4 * word) != 0) {
            return false;
        }
    }
    if (ReadLE32(block) != 0x454D564E) {
        return false;
    }
    if (opcode == 0x06 && nsid == 0 && cdw10 == 0x00000001) {
        read = NVMeRead::IdentifyController;
        return true;
    }
    // The upper half of CDW10 is a zero-based count of dwords: 0x7F means 128 dwords, or 512
    // bytes, the length of the data phase. Unlike Identify, this read takes either of two NSIDs.
    if (opcode == 0x02 && (nsid == 0xFFFFFFFF || nsid == 0) && cdw10 == 0x007F0002) {
        read = NVMeRead::HealthLog;
        return true;
    }
    return false;
}

// The storage driver's own checks: the structure's size, and room for sense and data where its
// offsets say they lie.
bool WellFormedBlock(const scsi::SCSI_PASS_THROUGH& header, std::uint32_t inLength, std::uint32_t outLength)
{
    // Held in 64 bits so that the sums below cannot wrap: offset 0xFFFFFFF0 plus length 0x20 would
    // come to 0x10 in 32 bits and pass as in range.
    const std::uint64_t senseAt = ReadLE32(header.SenseInfoOffset);
    const std::uint64_t dataAt = ReadLE32(header.DataBufferOffset);
    const std::uint64_t dataLength = ReadLE32(header.DataTransferLength);
    // Data to be read lands in the output buffer; for the other directions the range has to lie in
    // the input buffer.
    const std::uint64_t dataRoom = header.DataIn == scsi::kDataIn ? outLength : inLength;
    return ReadLE16(header.Length) == sizeof header && outLength >= sizeof header && header.CdbLength >= 1 &&
           header.CdbLength <= 16 && header.DataIn <= scsi::kDataUnspecified && header.PathId == 0 &&
           header.TargetId == 0 && header.Lun == 0 && ReadLE32(header.TimeOutValue) != 0 &&
           (header.SenseInfoLength == 0 || (senseAt >= sizeof header && senseAt + header.SenseInfoLength <= outLength)) &&
           dataLength <= kLongestTransfer &&
           (dataLength == 0 || (dataAt >= sizeof header && dataAt + dataLength <= dataRoom));
}

bool IsSatOpcode(std::uint8_t opcode)
{
    return opcode == 0x85 || opcode == 0xA1;
}

// JMicron's phases must come in their order, each data phase of the length its command asks.
BridgeAsk CheckJMicronOrder(BridgeCall& call, const JMicronPending& pending, const std::uint8_t* in)
{
    // Expects call.ask to hold the table's match already, and may turn it into InvalidField.
    switch (call.ask) {
    case BridgeAsk::JMicronCommand:
        // Reading a whole 512-byte block here is within bounds: the matched row demands data-out
        // of that length, and WellFormedBlock has held it against the input length.
        return ReadJMicronBlock(in + ReadLE32(call.header.DataBufferOffset), call.read) ? BridgeAsk::JMicronCommand
                                                                                        : BridgeAsk::InvalidField;
    case BridgeAsk::NVMeIdentify:
    case BridgeAsk::NVMeHealthLog: {
        const NVMeRead read =
            call.ask == BridgeAsk::NVMeIdentify ? NVMeRead::IdentifyController : NVMeRead::HealthLog;
        call.read = read;
        // A data phase has to read what the command block asked for: a health log read after an
        // Identify command is refused.
        return pending.command && pending.read == read ? call.ask : BridgeAsk::InvalidField;
    }
    case BridgeAsk::JMicronResponse:
        return pending.response ? BridgeAsk::JMicronResponse : BridgeAsk::InvalidField;
    default:
        return call.ask;
    }
}

}  // namespace

bool ReadBridgeCall(const UsbDescription& usb, const JMicronPending& pending, const void* in, std::uint32_t inLength,
                    std::uint32_t outLength, BridgeCall& call)
{
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    if (!scsi::ReadHeader(bytes, inLength, call.header) || !WellFormedBlock(call.header, inLength, outLength)) {
        return false;
    }
    const scsi::SCSI_PASS_THROUGH& header = call.header;
    call.dataLength = ReadLE32(header.DataTransferLength);
    std::uint8_t cdb[16] = {};
    // WellFormedBlock limits the length to 1 to 16, so the copy fits, and the bytes after a
    // shorter CDB stay 0.
    std::memcpy(cdb, header.Cdb, header.CdbLength);
    // Bits 4:1 of byte 1 are the ATA protocol: 0x08 gives 4, PIO data in, while 0x80 gives 0. This
    // comes before the tables, so it holds whatever the CDB length and whichever SAT forms the
    // bridge takes.
    if (usb.speaks && usb.protocol == Protocol::Sat && IsSatOpcode(cdb[0]) && ((cdb[1] >> 1) & 0x0F) == 0) {
        call.ask = BridgeAsk::AtaHardwareReset;
        return true;
    }
    const std::vector<ExpectedCdb> commands = CommandsOf(usb);
    bool knownOpcode = false;
    for (const ExpectedCdb& expected : commands) {
        // Remembered across the rows to choose the refusal: on a SAT bridge taking the 16-byte
        // form, 0x85 with a transfer length of 1024 ends as InvalidField, whereas 0xE6 ends as
        // UnknownOpcode.
        knownOpcode = knownOpcode || expected.cdb[0] == cdb[0];
        if (expected.cdbLength == header.CdbLength && expected.direction == header.DataIn &&
            expected.dataLength == call.dataLength && SameCdb(expected, cdb)) {
            call.ask = expected.ask;
            if (usb.protocol == Protocol::JMicron) {
                call.ask = CheckJMicronOrder(call, pending, bytes);
            }
            return true;
        }
    }
    call.ask = knownOpcode ? BridgeAsk::InvalidField : BridgeAsk::UnknownOpcode;
    return true;
}

std::uint32_t WriteBridgeAnswer(const BridgeCall& call, std::uint8_t status, const scsi::Sense& sense,
                                const std::uint8_t* data, std::uint32_t length, void* out)
{
    auto* bytes = static_cast<std::uint8_t*>(out);
    const scsi::SCSI_PASS_THROUGH& header = call.header;
    // For data-in the count follows length whatever the status: 200 bytes given for 512 asked
    // report 200. Otherwise it is all or nothing by status.
    const std::uint32_t transferred =
        header.DataIn == scsi::kDataIn ? std::min(length, call.dataLength) : (status == scsi::kStatusGood ? call.dataLength : 0);
    std::uint8_t senseLength = 0;
    if (status != scsi::kStatusGood) {
        std::uint8_t senseData[kSimulatedSenseLength] = {};
        senseData[0] = 0x70;  // fixed format, current
        senseData[2] = sense.key;
        // The additional sense length counts the bytes after byte 7: 18 - 8 = 10.
        senseData[7] = kSimulatedSenseLength - 8;
        senseData[12] = sense.asc;
        senseData[13] = sense.ascq;
        // Cut to the room the caller gave: room for 8 gets the first 8 bytes, room for 32 gets 18.
        senseLength = static_cast<std::uint8_t>(std::min<std::size_t>(header.SenseInfoLength, sizeof senseData));
        if (senseLength > 0) {
            std::memcpy(bytes + ReadLE32(header.SenseInfoOffset), senseData, senseLength);
        }
    }
    // The request's header goes in first, because WriteAnswerHeader then puts the results over it.
    std::memcpy(bytes, &header, sizeof header);
    scsi::WriteAnswerHeader(bytes, status, senseLength, transferred);
    // The data offset counts only where there is data: with none it may hold anything.
    if (header.DataIn == scsi::kDataIn && call.dataLength > 0) {
        // With nothing transferred data is not touched, so it may be null.
        if (transferred > 0) {
            std::memcpy(bytes + ReadLE32(header.DataBufferOffset), data, transferred);
        }
        // The count runs from the start of the buffer to the end of the data: offset 80 with 512
        // bytes gives 592.
        return ReadLE32(header.DataBufferOffset) + transferred;
    }
    return header.SenseInfoLength == 0 ? static_cast<std::uint32_t>(sizeof header)
                                       : ReadLE32(header.SenseInfoOffset) + senseLength;
}
