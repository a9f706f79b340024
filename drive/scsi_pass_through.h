#pragma once
// SCSI pass-through, the one channel Windows' USB storage driver takes: a command descriptor
// block (CDB) in IOCTL_SCSI_PASS_THROUGH's buffered form, which the bridge in the enclosure turns
// into an ATA or an NVMe command. The layout mirrors the SDK's SCSI_PASS_THROUGH (and, for its
// size, SCSI_PASS_THROUGH_DIRECT) of a 32-bit process byte for byte; it lives in namespace scsi,
// and the constants have their own names, because ntddscsi.h defines the SDK's names.
//
// The buffered form carries everything in one buffer (header, sense area, data), so no pointer
// crosses the call: that is the form the programs send.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace scsi {

constexpr std::uint32_t kPassThrough = 0x0004D004;        // IOCTL_SCSI_PASS_THROUGH
constexpr std::uint32_t kPassThroughDirect = 0x0004D014;  // IOCTL_SCSI_PASS_THROUGH_DIRECT

// DataIn.
constexpr std::uint8_t kDataOut = 0;  // SCSI_IOCTL_DATA_OUT
constexpr std::uint8_t kDataIn = 1;   // SCSI_IOCTL_DATA_IN
constexpr std::uint8_t kDataUnspecified = 2;

// ScsiStatus.
constexpr std::uint8_t kStatusGood = 0x00;
constexpr std::uint8_t kStatusCheckCondition = 0x02;

// Sense keys and additional sense codes a bridge answers with.
constexpr std::uint8_t kSenseIllegalRequest = 0x05;
constexpr std::uint8_t kSenseAbortedCommand = 0x0B;
constexpr std::uint8_t kAscInvalidOpcode = 0x20;
constexpr std::uint8_t kAscInvalidFieldInCdb = 0x24;

// Every number is little-endian. The three bytes after DataIn are the SDK's alignment padding.
struct SCSI_PASS_THROUGH {
    std::uint8_t Length[2];  // the size of this structure
    std::uint8_t ScsiStatus;
    std::uint8_t PathId;
    std::uint8_t TargetId;
    std::uint8_t Lun;
    std::uint8_t CdbLength;
    std::uint8_t SenseInfoLength;
    std::uint8_t DataIn;
    std::uint8_t Padding[3];
    std::uint8_t DataTransferLength[4];
    std::uint8_t TimeOutValue[4];       // seconds
    std::uint8_t DataBufferOffset[4];   // ULONG_PTR: four bytes in a 32-bit process
    std::uint8_t SenseInfoOffset[4];
    std::uint8_t Cdb[16];
};
static_assert(sizeof(SCSI_PASS_THROUGH) == 44, "SCSI_PASS_THROUGH is 44 bytes in a 32-bit process");
static_assert(offsetof(SCSI_PASS_THROUGH, DataTransferLength) == 12, "DataTransferLength at byte 12");
static_assert(offsetof(SCSI_PASS_THROUGH, Cdb) == 28, "the CDB is the last 16 bytes");

// The same with a pointer to the data instead of its offset; never sent (see above), kept for
// the size check against the SDK.
struct SCSI_PASS_THROUGH_DIRECT {
    std::uint8_t Head[12];  // Length to DataIn and the padding, as above
    std::uint8_t DataTransferLength[4];
    std::uint8_t TimeOutValue[4];
    std::uint8_t DataBuffer[4];  // PVOID
    std::uint8_t SenseInfoOffset[4];
    std::uint8_t Cdb[16];
};
static_assert(sizeof(SCSI_PASS_THROUGH_DIRECT) == 44, "SCSI_PASS_THROUGH_DIRECT is 44 bytes in a 32-bit process");

// The buffer the programs send: the header, four bytes of filler (the SDK sample's alignment),
// the sense area, then the data.
constexpr std::size_t kHeaderSize = sizeof(SCSI_PASS_THROUGH);
constexpr std::size_t kSenseOffset = kHeaderSize + 4;
constexpr std::size_t kSenseSize = 32;
constexpr std::size_t kDataOffset = kSenseOffset + kSenseSize;
constexpr std::uint32_t kTimeoutSeconds = 10;

// A command as the caller means it.
struct Command {
    std::uint8_t cdb[16] = {};
    std::uint8_t cdbLength = 16;  // 12 or 16
    std::uint8_t direction = kDataIn;
    std::uint32_t dataLength = 0;       // bytes of data in or out
    const std::uint8_t* dataOut = nullptr;  // dataLength bytes for kDataOut
};

// One buffer, the call's input and output alike: the header filled, the data sent out copied in.
std::vector<std::uint8_t> MakePassThrough(const Command& command);

// The header of a pass-through buffer; false when fewer than kHeaderSize bytes are there.
bool ReadHeader(const std::uint8_t* bytes, std::size_t length, SCSI_PASS_THROUGH& header);

// What the sense data says; all 0 when there is none or it is of no known format.
struct Sense {
    std::uint8_t key = 0;
    std::uint8_t asc = 0;
    std::uint8_t ascq = 0;
};

// Fixed (70h/71h) or descriptor (72h/73h) format sense data of length bytes.
Sense ReadSense(const std::uint8_t* bytes, std::size_t length);

// How one call ended.
struct Outcome {
    bool ok = false;  // good status and, for data in, the whole data
    std::uint8_t status = 0;
    Sense sense;
    std::uint32_t transferred = 0;  // data bytes the driver says it moved
    std::string failure;            // for the trace line: what went wrong
};

// Reads the answer to command (the buffer MakePassThrough made, after a call that returned
// `returned` bytes and reported `called`): the SCSI status, the sense data, and for data in the
// transferred length, which must be the whole of command.dataLength within the bytes returned.
// The data then lies at kDataOffset.
Outcome ReadAnswer(const Command& command, const std::vector<std::uint8_t>& buffer, bool called,
                   std::uint32_t returned);

// Writes a header with the fields a driver fills in after a call (for the simulated drives):
// status, sense length, data transferred.
void WriteAnswerHeader(std::uint8_t* header, std::uint8_t status, std::uint8_t senseLength, std::uint32_t transferred);

}  // namespace scsi
