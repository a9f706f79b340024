/*
 * Builds the single buffer of a SCSI pass-through call and judges what comes back in it.
 * MakePassThrough lays out header, sense area and data; after the call, ReadAnswer takes the same
 * buffer, reads the header with ReadHeader and, on a bad status, the sense bytes with ReadSense. A
 * failure is returned as an Outcome with a text for the trace. WriteAnswerHeader plays the
 * driver's part for simulated drives.
 */
#include "drive/scsi_pass_through.h"

#include "drive/byte_order.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace scsi {

namespace {

constexpr std::uint8_t kFixedCurrent = 0x70;
constexpr std::uint8_t kFixedDeferred = 0x71;
constexpr std::uint8_t kDescriptorCurrent = 0x72;
constexpr std::uint8_t kDescriptorDeferred = 0x73;
constexpr std::size_t kFixedAscOffset = 12;

std::string Hex(unsigned value)
{
    std::ostringstream text;
    // Pads to two digits, so 5 gives "0x05". The parameter is unsigned because a stream would
    // print a std::uint8_t as a character.
    text << "0x" << std::hex << (value < 0x10 ? "0" : "") << value;
    return text.str();
}

// Works on a copy of the outcome, so the status, sense data and transfer count gathered before the
// failure are kept.
Outcome Failed(Outcome outcome, const std::string& why)
{
    outcome.ok = false;
    outcome.failure = why;
    return outcome;
}

}  // namespace

std::vector<std::uint8_t> MakePassThrough(const Command& command)
{
    // The data starts at 44 + 4 + 32 = 80, so 512 bytes of data make a buffer of 592. Zero filling
    // leaves the sense area and the data area for input blank before the call.
    std::vector<std::uint8_t> buffer(kDataOffset + command.dataLength, 0);
    SCSI_PASS_THROUGH header{};
    WriteLE16(header.Length, sizeof header);
    header.CdbLength = command.cdbLength;
    header.SenseInfoLength = static_cast<std::uint8_t>(kSenseSize);
    header.DataIn = command.direction;
    WriteLE32(header.DataTransferLength, command.dataLength);
    WriteLE32(header.TimeOutValue, kTimeoutSeconds);
    WriteLE32(header.DataBufferOffset, kDataOffset);
    WriteLE32(header.SenseInfoOffset, kSenseOffset);
    // The whole 16-byte array is copied even for a 12-byte command; CdbLength tells how much of it
    // counts.
    std::memcpy(header.Cdb, command.cdb, sizeof header.Cdb);
    std::memcpy(buffer.data(), &header, sizeof header);
    // Without a dataOut pointer the data area goes out as zeros. Otherwise dataOut must hold
    // dataLength bytes.
    if (command.direction == kDataOut && command.dataOut != nullptr) {
        std::memcpy(buffer.data() + kDataOffset, command.dataOut, command.dataLength);
    }
    return buffer;
}

bool ReadHeader(const std::uint8_t* bytes, std::size_t length, SCSI_PASS_THROUGH& header)
{
    if (bytes == nullptr || length < sizeof header) {
        return false;
    }
    std::memcpy(&header, bytes, sizeof header);
    return true;
}

Sense ReadSense(const std::uint8_t* bytes, std::size_t length)
{
    Sense sense;
    if (bytes == nullptr || length < 1) {
        return sense;
    }
    // The top bit is not part of the response code, so 0xF0 is read as 0x70.
    const std::uint8_t code = bytes[0] & 0x7F;
    if ((code == kFixedCurrent || code == kFixedDeferred) && length >= 3) {
        sense.key = bytes[2] & 0x0F;
        // Fixed-format data shorter than 14 bytes still gives its key, with both additional codes
        // left at 0.
        if (length > kFixedAscOffset + 1) {
            sense.asc = bytes[kFixedAscOffset];
            sense.ascq = bytes[kFixedAscOffset + 1];
        }
    } else if ((code == kDescriptorCurrent || code == kDescriptorDeferred) && length >= 4) {
        sense.key = bytes[1] & 0x0F;
        sense.asc = bytes[2];
        sense.ascq = bytes[3];
    }
    return sense;
}

// The header as the driver left it decides; its offsets are checked against the buffer before
// anything is read through them, since a driver (or a bridge) may write anything there.
Outcome ReadAnswer(const Command& command, const std::vector<std::uint8_t>& buffer, bool called,
                   std::uint32_t returned)
{
    Outcome outcome;
    if (!called) {
        return Failed(outcome, "the pass-through call failed");
    }
    SCSI_PASS_THROUGH header;
    // The returned count is compared with the buffer first, because ReadHeader relies on the
    // length it is given.
    if (returned > buffer.size() || !ReadHeader(buffer.data(), returned, header)) {
        return Failed(outcome, "answer not whole: " + std::to_string(returned) + " bytes returned");
    }
    outcome.status = header.ScsiStatus;
    outcome.transferred = ReadLE32(header.DataTransferLength);
    if (outcome.status != kStatusGood) {
        // Held in 64 bits so that an offset near the 32-bit limit cannot wrap in the sum below and
        // pass the bounds test.
        const std::uint64_t senseAt = ReadLE32(header.SenseInfoOffset);
        const std::uint64_t senseLength = std::min<std::uint64_t>(header.SenseInfoLength, kSenseSize);
        // An offset inside the header or past the buffer leaves the sense values at 0, and the
        // failure text then shows zeros.
        if (senseAt >= kHeaderSize && senseAt + senseLength <= buffer.size()) {
            outcome.sense = ReadSense(buffer.data() + senseAt, static_cast<std::size_t>(senseLength));
        }
        return Failed(outcome, "SCSI status " + Hex(outcome.status) + ", sense key " + Hex(outcome.sense.key) +
                                   ", ASC " + Hex(outcome.sense.asc) + ", ASCQ " + Hex(outcome.sense.ascq));
    }
    // For data out or no data, good status is enough; the transferred count is recorded but not
    // compared.
    if (command.direction != kDataIn) {
        outcome.ok = true;
        return outcome;
    }
    if (outcome.transferred != command.dataLength) {
        return Failed(outcome, "data " + std::to_string(outcome.transferred) + " of " +
                                   std::to_string(command.dataLength) + " bytes");
    }
    // Callers look for the data at kDataOffset, so a moved offset fails. For 512 bytes of data, at
    // least 592 must have been returned.
    if (ReadLE32(header.DataBufferOffset) != kDataOffset ||
        static_cast<std::uint64_t>(returned) < kDataOffset + std::uint64_t{command.dataLength}) {
        return Failed(outcome, "answer not whole: " + std::to_string(returned) + " bytes returned");
    }
    outcome.ok = true;
    return outcome;
}

void WriteAnswerHeader(std::uint8_t* header, std::uint8_t status, std::uint8_t senseLength, std::uint32_t transferred)
{
    // Just these three fields change; the offsets and the CDB already in the header stay, and
    // ReadAnswer depends on those offsets.
    header[offsetof(SCSI_PASS_THROUGH, ScsiStatus)] = status;
    header[offsetof(SCSI_PASS_THROUGH, SenseInfoLength)] = senseLength;
    WriteLE32(header + offsetof(SCSI_PASS_THROUGH, DataTransferLength), transferred);
}

}  // namespace scsi
