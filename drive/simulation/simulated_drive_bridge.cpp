// The side of a simulated drive that hangs behind a USB bridge: it takes only SCSI pass-through,
// as Windows' USB storage driver does, and answers the commands of its bridge's protocol from the
// same sectors, script and faults as a drive inside the PC.
#include "drive/simulation/simulated_drive.h"

#include "drive/byte_order.h"
#include "drive/disk_cache_information.h"
#include "drive/nvme_query.h"

#include <algorithm>
#include <array>

namespace {

constexpr scsi::Sense kAborted{scsi::kSenseAbortedCommand, 0, 0};
constexpr scsi::Sense kInvalidOpcode{scsi::kSenseIllegalRequest, scsi::kAscInvalidOpcode, 0};
constexpr scsi::Sense kInvalidField{scsi::kSenseIllegalRequest, scsi::kAscInvalidFieldInCdb, 0};
constexpr scsi::Sense kNoSense{};
constexpr std::uint32_t kBridgeSector = 512;

bool Contains(const std::vector<ReadSpan>& spans, std::uint32_t read)
{
    return std::any_of(spans.begin(), spans.end(), [read](const ReadSpan& span) { return span.Contains(read); });
}

bool Answer(const BridgeCall& call, std::uint8_t status, const scsi::Sense& sense, const std::uint8_t* data,
            std::uint32_t length, void* out, std::uint32_t* bytesReturned)
{
    const std::uint32_t count = WriteBridgeAnswer(call, status, sense, data, length, out);
    if (bytesReturned != nullptr) {
        *bytesReturned = count;
    }
    return true;
}

bool Good(const BridgeCall& call, const std::uint8_t* data, std::uint32_t length, void* out,
          std::uint32_t* bytesReturned)
{
    return Answer(call, scsi::kStatusGood, kNoSense, data, length, out, bytesReturned);
}

bool CheckCondition(const BridgeCall& call, const scsi::Sense& sense, void* out, std::uint32_t* bytesReturned)
{
    return Answer(call, scsi::kStatusCheckCondition, sense, nullptr, 0, out, bytesReturned);
}

}  // namespace

bool SimulatedDrive::ControlBehindBridge(std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                                         std::uint32_t outLength, std::uint32_t* bytesReturned)
{
    // The disk's own cache codes still reach the disk driver.
    if (code == disk_cache::kGetCacheInformation || code == disk_cache::kSetCacheInformation) {
        const SimulatedCommand command = Recognise(code, in, inLength, out, outLength);
        ++counts_[static_cast<std::size_t>(command)];
        if (command == SimulatedCommand::GetCacheInformation) {
            return AnswerGetCache(out, bytesReturned);
        }
        return command == SimulatedCommand::SetCacheInformation && AnswerSetCache(in, bytesReturned);
    }
    // So do the standard property queries (seek penalty, TRIM); the NVMe query does not pass.
    if (code == nvme::kStorageQueryProperty) {
        const SimulatedCommand command = RecogniseStorage(in, inLength, outLength);
        ++counts_[static_cast<std::size_t>(command)];
        return command != SimulatedCommand::Refused && AnswerStorage(command, out, bytesReturned);
    }
    BridgeCall call;
    if (code != scsi::kPassThrough || in == nullptr || out == nullptr ||
        !ReadBridgeCall(description_.usb, jmicron_, in, inLength, outLength, call)) {
        ++counts_[static_cast<std::size_t>(SimulatedCommand::Refused)];
        return false;
    }
    ++cdbOpcodes_[call.header.Cdb[0]];
    ++counts_[static_cast<std::size_t>(CommandOf(call.ask))];
    const JMicronPending before = jmicron_;
    jmicron_ = JMicronPending();
    if (call.ask == BridgeAsk::JMicronCommand) {
        jmicron_.command = true;
        jmicron_.read = call.read;
    } else if (before.command && (call.ask == BridgeAsk::NVMeIdentify || call.ask == BridgeAsk::NVMeHealthLog)) {
        jmicron_.response = true;
    }
    return AnswerBridge(call, out, bytesReturned);
}

SimulatedCommand SimulatedDrive::CommandOf(BridgeAsk ask) const
{
    switch (ask) {
    case BridgeAsk::Identify:
        return SimulatedCommand::Identify;
    case BridgeAsk::ReadData:
        return SimulatedCommand::ReadData;
    case BridgeAsk::ReadThresholds:
        return SimulatedCommand::ReadThresholds;
    case BridgeAsk::NVMeIdentify:
        return SimulatedCommand::NVMeIdentify;
    case BridgeAsk::NVMeHealthLog:
        return SimulatedCommand::NVMeHealthLog;
    case BridgeAsk::JMicronCommand:
        return SimulatedCommand::JMicronCommand;
    case BridgeAsk::JMicronResponse:
        return SimulatedCommand::JMicronResponse;
    case BridgeAsk::AtaHardwareReset:
        return SimulatedCommand::AtaHardwareReset;
    case BridgeAsk::UnknownOpcode:
    case BridgeAsk::InvalidField:
        break;
    }
    return SimulatedCommand::BridgeRefused;
}

// stops-answering counts the reads of the drive's own family: READ DATA of a SATA drive, health
// log reads of an NVMe one.
bool SimulatedDrive::BridgeSilent() const
{
    const std::uint32_t from = description_.faults.stopsAnsweringFrom;
    return from != 0 && (description_.nvme.present ? healthReads_ : reads_) >= from;
}

bool SimulatedDrive::AnswerBridge(const BridgeCall& call, void* out, std::uint32_t* bytesReturned)
{
    const DriveFaults& faults = description_.faults;
    switch (call.ask) {
    case BridgeAsk::Identify:
        if (BridgeSilent()) {
            return false;
        }
        if (faults.identifyFails) {
            return CheckCondition(call, kAborted, out, bytesReturned);
        }
        return Good(call, description_.identify.data(), kBridgeSector, out, bytesReturned);
    case BridgeAsk::ReadData: {
        ++reads_;
        PlayScript(reads_);
        if (BridgeSilent()) {
            return false;
        }
        if (Contains(faults.failedReads, reads_)) {
            return CheckCondition(call, kAborted, out, bytesReturned);
        }
        std::uint32_t length = kBridgeSector;
        for (const ShortRead& shortRead : faults.shortReads) {
            if (shortRead.reads.Contains(reads_)) {
                length = std::min(shortRead.bytes, kBridgeSector);
            }
        }
        return Good(call, smart_.data(), length, out, bytesReturned);
    }
    case BridgeAsk::ReadThresholds:
        if (BridgeSilent()) {
            return false;
        }
        if (!description_.hasThresholds) {
            return CheckCondition(call, kAborted, out, bytesReturned);
        }
        return Good(call, description_.thresholds.data(), std::min(faults.thresholdBytes, kBridgeSector), out,
                    bytesReturned);
    case BridgeAsk::NVMeIdentify:
        if (BridgeSilent()) {
            return false;
        }
        return Good(call, description_.nvme.identify.data(), static_cast<std::uint32_t>(description_.nvme.identify.size()),
                    out, bytesReturned);
    case BridgeAsk::NVMeHealthLog:
        ++healthReads_;
        PlayNVMeScript(healthReads_);
        if (BridgeSilent()) {
            return false;
        }
        if (Contains(faults.failedReads, healthReads_)) {
            return CheckCondition(call, kAborted, out, bytesReturned);
        }
        return Good(call, health_.data(), static_cast<std::uint32_t>(health_.size()), out, bytesReturned);
    case BridgeAsk::JMicronCommand:
        if (BridgeSilent()) {
            return false;
        }
        return Good(call, nullptr, 0, out, bytesReturned);
    case BridgeAsk::JMicronResponse: {
        if (BridgeSilent()) {
            return false;
        }
        std::array<std::uint8_t, kBridgeSector> response{};
        WriteLE32(response.data(), 0x454D564E);  // "NVME"; the completion status in word 5 is 0
        return Good(call, response.data(), kBridgeSector, out, bytesReturned);
    }
    case BridgeAsk::AtaHardwareReset:
        return Good(call, nullptr, 0, out, bytesReturned);
    case BridgeAsk::UnknownOpcode:
        return CheckCondition(call, kInvalidOpcode, out, bytesReturned);
    case BridgeAsk::InvalidField:
        break;
    }
    return CheckCondition(call, kInvalidField, out, bytesReturned);
}
