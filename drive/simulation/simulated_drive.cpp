#include "drive/simulation/simulated_drive.h"

#include "drive/byte_order.h"
#include "drive/storage_properties.h"

#include "drive/ata_commands.h"
#include "drive/disk_cache_information.h"
#include "drive/nvme_query.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint32_t kShortCacheInformation = 20;

// The registers each command must carry. Device/Head and the drive number of IDENTIFY follow
// the drive; ENABLE, READ DATA and READ THRESHOLDS leave both 0. Every other byte of the block is 0.
struct ExpectedCommand {
    SimulatedCommand command;
    std::uint32_t code;
    std::uint32_t inLength;
    std::uint32_t outLength;
    std::uint32_t bufferSize;
    ata::IDEREGS registers;  // Device/Head of IDENTIFY is filled per drive
};

const ExpectedCommand kCommands[] = {
    {SimulatedCommand::Enable, ata::kSmartSendDriveCommand, ata::kEnableInputLength, ata::kEnableOutputLength, 0,
     {ata::kFeatureEnableOperations, 1, 1, ata::kSmartCylLow, ata::kSmartCylHigh, 0, ata::kCommandSmart, 0}},
    {SimulatedCommand::ReadData, ata::kSmartRcvDriveData, ata::kDataInputLength, ata::kDataOutputLength,
     ata::kSectorSize,
     {ata::kFeatureReadData, 1, 1, ata::kSmartCylLow, ata::kSmartCylHigh, 0, ata::kCommandSmart, 0}},
    {SimulatedCommand::ReadThresholds, ata::kSmartRcvDriveData, ata::kDataInputLength, ata::kDataOutputLength,
     ata::kSectorSize,
     {ata::kFeatureReadThresholds, 1, 1, ata::kSmartCylLow, ata::kSmartCylHigh, 0, ata::kCommandSmart, 0}},
    {SimulatedCommand::Identify, ata::kSmartRcvDriveData, ata::kDataInputLength, ata::kDataOutputLength,
     ata::kSectorSize, {0, 0, 0, 0, 0, 0, ata::kCommandIdentifyDevice, 0}},
};

bool SameBlock(const ata::SENDCMDINPARAMS& a, const ata::SENDCMDINPARAMS& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Builds the whole input block a correct caller would send, starting from zeros, so that SameBlock
// can compare it byte for byte and a stray value anywhere makes the request unknown.
ata::SENDCMDINPARAMS ExpectedBlock(const ExpectedCommand& expected, std::int32_t driveNumber)
{
    ata::SENDCMDINPARAMS block{};
    for (int i = 0; i < 4; ++i) {
        // The size is stored low byte first: 512 becomes 0, 2, 0, 0.
        block.cBufferSize[i] = static_cast<std::uint8_t>(expected.bufferSize >> (8 * i));
    }
    block.irDriveRegs = expected.registers;
    if (expected.command == SimulatedCommand::Identify) {
        // The lowest bit of the drive number picks the Device/Head value: drive 3 takes the odd
        // one, and its number byte is 3.
        block.irDriveRegs.bDriveHeadReg = (driveNumber & 1) ? ata::kDeviceHeadOddDrive : ata::kDeviceHeadEvenDrive;
        block.bDriveNumber = static_cast<std::uint8_t>(driveNumber & 0xFF);
    }
    return block;
}

bool AnyContains(const std::vector<ReadSpan>& spans, std::uint32_t read)
{
    return std::any_of(spans.begin(), spans.end(), [read](const ReadSpan& span) { return span.Contains(read); });
}

void SetReturned(std::uint32_t* bytesReturned, std::uint32_t count)
{
    if (bytesReturned != nullptr) {
        *bytesReturned = count;
    }
}

// The 528-byte answer: cBufferSize 512, a driver status of zeros, the sector at offset 16. Only
// count bytes of it reach the caller.
bool AnswerSector(const DriveSector& sector, std::uint32_t count, void* out, std::uint32_t* bytesReturned)
{
    ata::SENDCMDOUTPARAMS answer{};
    ata::SetBufferSize(answer, ata::kSectorSize);
    std::memcpy(answer.bBuffer, sector.data(), sector.size());
    // The copy is bounded by the size of the answer, while the caller is told count as given. With
    // a short count, the rest of the caller's buffer is left as it was.
    std::memcpy(out, &answer, std::min<std::size_t>(count, sizeof answer));
    SetReturned(bytesReturned, count);
    return true;
}

// Works out the new value of a number field. Add and Subtract stop at the ends of the range
// instead of wrapping: with a maximum of 255, 250 plus 10 gives 255, and 3 minus 5 gives 0.
std::uint64_t Changed(const AttributeChange& change, std::uint64_t current)
{
    const std::uint64_t maximum = FieldMaximum(*change.field);
    switch (change.operation) {
    case ChangeOperation::Add:
        // Comparing with the room left, not with the sum, keeps the test itself from overflowing
        // for 64-bit values.
        return change.number > maximum - current ? maximum : current + change.number;
    case ChangeOperation::Subtract:
        return change.number > current ? 0 : current - change.number;
    case ChangeOperation::Set:
        break;
    }
    return change.number;
}

}  // namespace

// The working copies are taken from description_, as the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so description_ must be declared
// ahead of the other three.
SimulatedDrive::SimulatedDrive(DriveDescription description)
    : description_(std::move(description)),
      smart_(description_.smart),
      cache_(description_.cache),
      health_(description_.nvme.health)
{
}

bool SimulatedDrive::Control(std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                             std::uint32_t outLength, std::uint32_t* bytesReturned)
{
    if (description_.usb.present) {
        return ControlBehindBridge(code, in, inLength, out, outLength, bytesReturned);
    }
    const SimulatedCommand command = Recognise(code, in, inLength, out, outLength);
    ++counts_[static_cast<std::size_t>(command)];
    switch (command) {
    case SimulatedCommand::Enable:
        return AnswerEnable(out, bytesReturned);
    case SimulatedCommand::ReadData:
        return AnswerReadData(out, bytesReturned);
    case SimulatedCommand::ReadThresholds:
        return AnswerThresholds(out, bytesReturned);
    case SimulatedCommand::Identify:
        return AnswerIdentify(out, bytesReturned);
    case SimulatedCommand::GetCacheInformation:
        return AnswerGetCache(out, bytesReturned);
    case SimulatedCommand::SetCacheInformation:
        return AnswerSetCache(in, bytesReturned);
    case SimulatedCommand::NVMeIdentify:
    case SimulatedCommand::NVMeHealthLog:
        return AnswerNVMe(command, in, inLength, out, bytesReturned);
    case SimulatedCommand::SeekPenalty:
    case SimulatedCommand::Trim:
        return AnswerStorage(command, out, bytesReturned);
    case SimulatedCommand::Refused:
    case SimulatedCommand::JMicronCommand:
    case SimulatedCommand::JMicronResponse:
    case SimulatedCommand::AtaHardwareReset:
    case SimulatedCommand::BridgeRefused:
        break;
    }
    return false;
}

unsigned SimulatedDrive::Count(SimulatedCommand command) const
{
    return counts_[static_cast<std::size_t>(command)];
}

SimulatedCommand SimulatedDrive::Recognise(std::uint32_t code, const void* in, std::uint32_t inLength,
                                           const void* out, std::uint32_t outLength) const
{
    if ((in == nullptr && inLength != 0) || (out == nullptr && outLength != 0)) {
        return SimulatedCommand::Refused;
    }
    // The cache codes are checked as a disk driver checks them: the structure must fit.
    if (code == disk_cache::kGetCacheInformation) {
        return outLength >= disk_cache::kSize ? SimulatedCommand::GetCacheInformation : SimulatedCommand::Refused;
    }
    if (code == disk_cache::kSetCacheInformation) {
        return inLength >= disk_cache::kSize ? SimulatedCommand::SetCacheInformation : SimulatedCommand::Refused;
    }
    if (code == nvme::kStorageQueryProperty) {
        const SimulatedCommand standard = RecogniseStorage(in, inLength, outLength);
        return standard != SimulatedCommand::Refused ? standard : RecogniseNVMe(in, inLength, outLength);
    }
    ata::SENDCMDINPARAMS received{};
    if (description_.nvme.present || inLength > sizeof received) {
        return SimulatedCommand::Refused;
    }
    if (inLength > 0) {
        std::memcpy(&received, in, inLength);
    }
    for (const ExpectedCommand& expected : kCommands) {
        if (code == expected.code && inLength == expected.inLength && outLength == expected.outLength &&
            SameBlock(received, ExpectedBlock(expected, description_.disk.driveNumber))) {
            return expected.command;
        }
    }
    return SimulatedCommand::Refused;
}

// A standard query of the seek penalty or TRIM property, with room for the whole descriptor.
SimulatedCommand SimulatedDrive::RecogniseStorage(const void* in, std::uint32_t inLength, std::uint32_t outLength) const
{
    storage::STORAGE_PROPERTY_QUERY query{};
    if (inLength < 8 || inLength > sizeof query || outLength < sizeof(storage::FLAG_DESCRIPTOR)) {
        return SimulatedCommand::Refused;
    }
    std::memcpy(&query, in, inLength);
    if (ReadLE32(query.QueryType) != storage::kStandardQuery) {
        return SimulatedCommand::Refused;
    }
    switch (ReadLE32(query.PropertyId)) {
    case storage::kSeekPenaltyProperty:
        return SimulatedCommand::SeekPenalty;
    case storage::kTrimProperty:
        return SimulatedCommand::Trim;
    default:
        return SimulatedCommand::Refused;
    }
}

bool SimulatedDrive::AnswerStorage(SimulatedCommand command, void* out, std::uint32_t* bytesReturned)
{
    if (Silent()) {
        return false;
    }
    storage::FLAG_DESCRIPTOR answer{};
    WriteLE32(answer.Version, sizeof answer);
    WriteLE32(answer.Size, sizeof answer);
    answer.Flag = (command == SimulatedCommand::SeekPenalty ? description_.storage.seekPenalty : description_.storage.trim)
                      ? 1
                      : 0;
    std::memcpy(out, &answer, sizeof answer);
    SetReturned(bytesReturned, sizeof answer);
    return true;
}

// The query as the storage driver checks it: a well-formed protocol-specific query of an NVMe
// drive, with room in the output for the descriptor and the data asked for.
SimulatedCommand SimulatedDrive::RecogniseNVMe(const void* in, std::uint32_t inLength, std::uint32_t outLength) const
{
    nvme::QueryRequest request;
    // The order matters: request is looked at only once ReadQuery has accepted the input and
    // filled it.
    if (!description_.nvme.present || !nvme::ReadQuery(static_cast<const std::uint8_t*>(in), inLength, request) ||
        outLength < nvme::kDataOffset + request.dataLength) {
        return SimulatedCommand::Refused;
    }
    return request.dataType == nvme::kDataTypeIdentify ? SimulatedCommand::NVMeIdentify
                                                       : SimulatedCommand::NVMeHealthLog;
}

bool SimulatedDrive::AnswerNVMe(SimulatedCommand command, const void* in, std::uint32_t inLength, void* out,
                                std::uint32_t* bytesReturned)
{
    nvme::QueryRequest request;
    // The result can be ignored because RecogniseNVMe has already accepted these same bytes during
    // this call.
    nvme::ReadQuery(static_cast<const std::uint8_t*>(in), inLength, request);
    const std::uint8_t* data = description_.nvme.identify.data();
    if (command == SimulatedCommand::NVMeHealthLog) {
        // Counted and aged before the failure check, so a failed read still uses up its number and
        // its script lines take effect. For an NVMe drive, failedReads thus refers to health log
        // reads.
        ++healthReads_;
        PlayNVMeScript(healthReads_);
        if (AnyContains(description_.faults.failedReads, healthReads_)) {
            return false;
        }
        data = health_.data();
    }
    // In and out are one buffer to the caller; the answer is made aside and then copied out.
    std::vector<std::uint8_t> answer(nvme::kDataOffset + request.dataLength, 0);
    nvme::WriteAnswer(answer, request, data);
    // Fits the caller's buffer: RecogniseNVMe compared outLength with this same sum of offset and
    // data length.
    std::memcpy(out, answer.data(), answer.size());
    SetReturned(bytesReturned, static_cast<std::uint32_t>(answer.size()));
    return true;
}

// Depends on reads_ alone, which only READ DATA advances. With stopsAnsweringFrom 3, reads 1 and 2
// can be answered, the third fails, and from then on ENABLE, IDENTIFY and the cache commands fail
// as well.
bool SimulatedDrive::Silent() const
{
    const std::uint32_t from = description_.faults.stopsAnsweringFrom;
    return from != 0 && reads_ >= from;
}

bool SimulatedDrive::AnswerEnable(void* out, std::uint32_t* bytesReturned)
{
    if (Silent() || description_.faults.enableFails) {
        return false;
    }
    std::memset(out, 0, ata::kEnableOutputLength);  // cBufferSize 0 and a driver status of zeros
    SetReturned(bytesReturned, ata::kEnableOutputLength);
    return true;
}

bool SimulatedDrive::AnswerReadData(void* out, std::uint32_t* bytesReturned)
{
    // The count goes up first, so the script, Silent and the fault spans all see the number of the
    // current read, starting at 1. A read that then fails has still aged the table.
    ++reads_;
    PlayScript(reads_);
    const DriveFaults& faults = description_.faults;
    if (Silent() || AnyContains(faults.failedReads, reads_)) {
        return false;
    }
    std::uint32_t count = ata::kDataOutputLength;
    for (const ShortRead& shortRead : faults.shortReads) {
        if (shortRead.reads.Contains(reads_)) {
            // There is no break, so where several spans hold this read the last one listed
            // decides.
            count = shortRead.bytes;
        }
    }
    return AnswerSector(smart_, count, out, bytesReturned);
}

// A drive without thresholds in its description refuses the command, as older drives do.
bool SimulatedDrive::AnswerThresholds(void* out, std::uint32_t* bytesReturned)
{
    if (Silent() || !description_.hasThresholds) {
        return false;
    }
    return AnswerSector(description_.thresholds, description_.faults.thresholdBytes, out, bytesReturned);
}

bool SimulatedDrive::AnswerIdentify(void* out, std::uint32_t* bytesReturned)
{
    if (Silent() || description_.faults.identifyFails) {
        return false;
    }
    // Comes straight from the description, as no script line changes the IDENTIFY sector.
    return AnswerSector(description_.identify, ata::kDataOutputLength, out, bytesReturned);
}

bool SimulatedDrive::AnswerGetCache(void* out, std::uint32_t* bytesReturned)
{
    if (Silent()) {
        return false;
    }
    const std::uint32_t count = description_.faults.cacheInformationShort
                                    ? kShortCacheInformation
                                    : static_cast<std::uint32_t>(disk_cache::kSize);
    // The short answer is the front part of the structure, and the rest of the caller's buffer is
    // not touched.
    std::memcpy(out, cache_.data(), count);
    SetReturned(bytesReturned, count);
    return true;
}

bool SimulatedDrive::AnswerSetCache(const void* in, std::uint32_t* bytesReturned)
{
    if (Silent() || description_.faults.cacheSetRefused) {
        return false;
    }
    // Replaces the whole state, which the next AnswerGetCache reports. Input beyond the structure
    // is ignored.
    std::memcpy(cache_.data(), in, cache_.size());
    SetReturned(bytesReturned, 0);
    return true;
}

// An NVMe drive ages by its health log reads, as an ATA drive by its READ DATA commands.
void SimulatedDrive::PlayNVMeScript(std::uint32_t read)
{
    // Lines run in script order and each reads what the one before wrote, so two lines adding 5 on
    // the same read add 10.
    for (const NVMeChange& change : description_.nvme.script) {
        if (!change.reads.Contains(read)) {
            continue;
        }
        const std::uint64_t maximum = NVMeFieldMaximum(*change.field);
        const std::uint64_t current = ReadNVMeField(health_.data(), *change.field);
        std::uint64_t value = change.number;
        if (change.operation == ChangeOperation::Add) {
            // Same limits as in Changed. The subtraction cannot wrap, because ReadNVMeField reads
            // no more bytes than the maximum covers.
            value = change.number > maximum - current ? maximum : current + change.number;
        } else if (change.operation == ChangeOperation::Subtract) {
            value = change.number > current ? 0 : current - change.number;
        }
        WriteNVMeField(health_.data(), *change.field, value);
    }
}

// The drive ages: every change whose span holds this read is made before the read is answered.
void SimulatedDrive::PlayScript(std::uint32_t read)
{
    bool changed = false;
    for (const AttributeChange& change : description_.script) {
        if (!change.reads.Contains(read)) {
            continue;
        }
        // The entry is copied out, edited and put back within each pass, so a later line for the
        // same slot builds on this change.
        std::uint8_t* place = &smart_[AttributeOffset(change.slot)];
        AttributeEntry entry;
        std::copy(place, place + kSmartAttributeEntrySize, entry.begin());
        if (IsNumberField(*change.field)) {
            WriteFieldNumber(entry, *change.field, Changed(change, ReadFieldNumber(entry, *change.field)));
        } else {
            WriteFieldBytes(entry, *change.field, change.bytes.data());
        }
        std::copy(entry.begin(), entry.end(), place);
        changed = true;
    }
    // Done once after all the changes, as each would make the checksum stale. Without
    // smartChecksum, byte 511 is not recalculated, so a description can keep a checksum that does
    // not match.
    if (changed && description_.smartChecksum) {
        SetSmartChecksum(smart_);
    }
}
