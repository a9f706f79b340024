// Any bytes as a USB bridge's answers: any header (SCSI status, sense length and offset, data
// transferred), any sense data, any data, any byte count returned, fed to the pass-through
// answer reading and, where it takes them, to the decoders; the same bytes as the answers of a
// device to the transport's whole reads, and as a pass-through block to the simulated bridges.
#include "drive/identify_data.h"
#include "drive/nvme_health.h"
#include "drive/scsi_pass_through.h"
#include "drive/simulation/simulated_bridge.h"
#include "drive/smart_data.h"
#include "drive/smart_thresholds.h"
#include "drive/usb_bridge_read.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace usb_bridge;

// Two SAT forms with three reads each, two NVMe reads in three wrappings each, and two JMicron
// phases make 14 commands. The first input byte picks one by its remainder, so adding or moving an
// entry changes what saved inputs exercise.
std::vector<scsi::Command> AllCommands(const JMicronBlock& block)
{
    std::vector<scsi::Command> commands;
    for (const SatForm form : {SatForm::Cdb16, SatForm::Cdb12}) {
        for (const AtaRead read : {AtaRead::IdentifyDevice, AtaRead::SmartReadData, AtaRead::SmartReadThresholds}) {
            commands.push_back(MakeSatCommand(form, read));
        }
    }
    for (const NVMeRead read : {NVMeRead::IdentifyController, NVMeRead::HealthLog}) {
        const NVMeAdminCommand admin = MakeNVMeCommand(read);
        commands.push_back(MakeASMediaCommand(admin));
        commands.push_back(MakeRealtekCommand(admin));
        commands.push_back(MakeJMicronPhase(JMicronPhase::DataIn, admin.dataLength));
    }
    commands.push_back(MakeJMicronPhase(JMicronPhase::Command, kJMicronBlockSize, block.data()));
    commands.push_back(MakeJMicronPhase(JMicronPhase::Response, kJMicronBlockSize));
    return commands;
}

// Chooses the decoders by the answer's length alone, so a sector-sized answer runs through the ATA
// and the NVMe health log decoders alike, whichever command asked for it. The caller must have
// dataLength bytes behind data.
void Decode(const scsi::Command& command, const std::uint8_t* data)
{
    if (command.dataLength == ata::kSectorSize) {
        std::uint8_t sector[ata::kSectorSize];
        std::memcpy(sector, data, sizeof sector);
        SmartData smart;
        smart.Assign(sector);
        int count = 0;
        ForEachAttribute(smart, [&count](const SmartAttributeEntry&) { ++count; });
        if (count > kSmartAttributeSlots) {
            __builtin_trap();
        }
        DecodeSmartThresholds(sector, sizeof sector);
        IdentifySector identify;
        std::copy(sector, sector + sizeof sector, identify.begin());
        PlausibleAtaIdentify(identify.data());
        ExtractIdentifyTexts(identify);
        nvme::ReadHealthLog(data);
        JMicronCompleted(data, ata::kSectorSize);
    } else if (command.dataLength == nvme::kIdentifySize) {
        PlausibleNVMeIdentify(data);
        const nvme::IdentifyTexts texts = nvme::ReadIdentifyTexts(data);
        if (texts.model.size() > 40 || texts.serialNumber.size() > 20) {
            __builtin_trap();
        }
        nvme::ReadTemperatureLimits(data);
    }
}

// Hands out the input chunk by chunk as the answers of successive calls.
class FuzzedDevice : public IDeviceIo {
public:
    FuzzedDevice(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // A zero byte makes opening fail and any other gives handle 1; once the input is used up,
    // opening still succeeds. Take has already moved at_, so the byte it took is at at_ - 1.
    DeviceHandle Open(unsigned long) override { return Take(1) && data_[at_ - 1] == 0 ? kInvalidDevice : 1; }
    // Each call uses a four-byte head: success, a little-endian length in two bytes, and an excess
    // added to the reported count. With 01 10 00 05, room for 16 bytes and 16 left in the input,
    // it copies 16, reports 21 and returns true; an excess of FF reports 0xFFFFFFFF instead.
    bool Control(DeviceHandle, std::uint32_t, const void*, std::uint32_t, void* out, std::uint32_t outLength,
                 std::uint32_t* bytesReturned) override
    {
        if (!Take(4)) {
            return false;
        }
        const std::uint8_t* head = data_ + at_ - 4;
        // Capped by the caller's buffer here and by the remaining input next, so the copy stays
        // inside both.
        const std::size_t length = std::min<std::size_t>(head[1] | (head[2] << 8), outLength);
        const std::size_t available = std::min(length, size_ - at_);
        std::memcpy(out, data_ + at_, available);
        at_ += available;
        *bytesReturned = head[3] == 0xFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(available + head[3]);
        return head[0] != 0;
    }
    void Close(DeviceHandle) override {}

private:
    bool Take(std::size_t count)
    {
        // at_ never exceeds size_, so the subtraction cannot wrap; on a refusal at_ stays where it
        // was.
        if (size_ - at_ < count) {
            return false;
        }
        at_ += count;
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void ThroughTheTransport(const std::uint8_t* data, std::size_t size)
{
    UsbBridgeEntry listed;
    // The size, not the content, chooses the protocol and whether the bridge is listed, which
    // leaves the bytes for the device's answers. A size of 7 gives protocol 3 with an entry; a
    // size of 20 passes no entry.
    listed.protocol = static_cast<Protocol>(size % 4);
    FuzzedDevice device(data, size);
    Transport transport;
    if (ProbeBridge(device, 1, size % 5 == 0 ? nullptr : &listed, transport)) {
        IdentifySector sector;
        SmartData smart;
        std::vector<std::uint8_t> bytes;
        // These reads go on in the input where the probe stopped, so their order decides which
        // bytes each one gets.
        ReadBridgeIdentify(device, 1, transport, sector);
        ReadBridgeSmartData(device, 1, transport, smart);
        ReadBridgeThresholds(device, 1, transport);
        if (ReadBridgeNVMeHealthLog(device, 1, transport, bytes) && bytes.size() != nvme::kHealthLogSize) {
            __builtin_trap();
        }
    }
}

// The simulated bridge's reading of a block and its answer, within the output's bounds.
void ThroughTheSimulatedBridge(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return;
    }
    UsbDescription usb;
    usb.present = true;
    // One byte sets several switches at once: 0x24 speaks (36 % 5 is 1), has protocol 0, takes SAT
    // 16, has a command pending but no response, and later gets good status.
    usb.speaks = data[0] % 5 != 4;
    usb.protocol = static_cast<Protocol>(data[0] % 4);
    usb.takesSat16 = (data[0] & 0x10) == 0;
    JMicronPending pending;
    pending.command = (data[0] & 0x20) != 0;
    pending.response = (data[0] & 0x40) != 0;
    // data[1] is both the first byte of the block and the extra room in the output: 101 input
    // bytes with data[1] at 20 give a 100-byte block and a 120-byte output.
    const std::uint32_t outLength = static_cast<std::uint32_t>(size - 1) + data[1];
    std::vector<std::uint8_t> in(data + 1, data + size);
    std::vector<std::uint8_t> out(outLength, 0);
    BridgeCall call;
    if (!ReadBridgeCall(usb, pending, in.data(), static_cast<std::uint32_t>(in.size()), outLength, call)) {
        return;
    }
    const std::vector<std::uint8_t> answer(4096, 0x5A);
    const scsi::Sense sense{scsi::kSenseIllegalRequest, scsi::kAscInvalidFieldInCdb, 0};
    const std::uint32_t returned =
        WriteBridgeAnswer(call, data[0] & 1 ? scsi::kStatusCheckCondition : scsi::kStatusGood, sense, answer.data(),
                          static_cast<std::uint32_t>(std::min<std::size_t>(answer.size(), call.dataLength)), out.data());
    if (returned > outLength) {
        __builtin_trap();
    }
}

}  // namespace

// Byte 0 picks the command and whether the call worked, its top bit counting in both: 0x80 picks
// entry 2 (128 % 14) and marks the call as failed. Bytes 1 to 4 are the returned count, low byte
// first, and the rest overlays the pass-through block.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const JMicronBlock block = MakeJMicronCommandBlock(MakeNVMeCommand(NVMeRead::HealthLog));
    static const std::vector<scsi::Command> commands = AllCommands(block);
    if (size < 5) {
        return 0;
    }
    const scsi::Command& command = commands[data[0] % commands.size()];
    const bool called = (data[0] & 0x80) == 0;
    const std::uint32_t returned = data[1] | (data[2] << 8) | (static_cast<std::uint32_t>(data[3]) << 16) |
                                   (static_cast<std::uint32_t>(data[4]) << 24);
    std::vector<std::uint8_t> buffer = scsi::MakePassThrough(command);
    std::memcpy(buffer.data(), data + 5, std::min(buffer.size(), size - 5));
    const scsi::Outcome outcome = scsi::ReadAnswer(command, buffer, called, returned);
    if (outcome.ok) {
        // An accepted read must have returned the header and all its data, or Decode would work on
        // bytes the bridge never sent.
        if (returned < scsi::kDataOffset + command.dataLength && command.direction == scsi::kDataIn) {
            __builtin_trap();
        }
        if (command.direction == scsi::kDataIn) {
            Decode(command, buffer.data() + scsi::kDataOffset);
        }
    } else if (outcome.failure.empty()) {
        __builtin_trap();
    }
    ThroughTheTransport(data, size);
    ThroughTheSimulatedBridge(data, size);
    return 0;
}
