/*
 * Builds the command blocks for reads through a USB bridge, without touching a device. A SATA read
 * goes from RegistersOf into one CDB; an NVMe read first becomes a protocol-neutral
 * NVMeAdminCommand, which the ASMedia, Realtek or JMicron builder then packs in its own layout.
 * JMicron takes three CDBs in the order command, data, response, and JMicronCompleted judges what
 * the last one brings. One table turns protocols into text and back, so both directions agree.
 */
#include "drive/usb_bridge_commands.h"

#include "drive/ata_commands.h"
#include "drive/byte_order.h"
#include "drive/nvme_query.h"

#include <cstring>

namespace usb_bridge {

namespace {

struct ProtocolText {
    Protocol protocol;
    const char* name;
};
const ProtocolText kProtocols[] = {
    {Protocol::Sat, "sat"},
    {Protocol::ASMedia, "asmedia"},
    {Protocol::Realtek, "realtek"},
    {Protocol::JMicron, "jmicron"},
};

// NUMD counts 32-bit words from zero, so the 512-byte page gives 512 / 4 - 1 = 127.
constexpr std::uint32_t kHealthLogNumd = nvme::kHealthLogSize / 4 - 1;

scsi::Command DataInCommand(std::uint8_t cdbLength, std::uint32_t dataLength)
{
    scsi::Command command;
    command.cdbLength = cdbLength;
    command.direction = scsi::kDataIn;
    command.dataLength = dataLength;
    return command;
}

}  // namespace

const char* ProtocolName(Protocol protocol)
{
    for (const ProtocolText& entry : kProtocols) {
        if (entry.protocol == protocol) {
            return entry.name;
        }
    }
    return "?";
}

// The match is exact, case included; on false, protocol keeps its former value.
bool ParseProtocol(const std::string& name, Protocol& protocol)
{
    for (const ProtocolText& entry : kProtocols) {
        if (name == entry.name) {
            protocol = entry.protocol;
            return true;
        }
    }
    return false;
}

bool IsNVMeProtocol(Protocol protocol)
{
    return protocol != Protocol::Sat;
}

AtaRegisters RegistersOf(AtaRead read)
{
    switch (read) {
    case AtaRead::IdentifyDevice:
        return {0, 0, 0, ata::kCommandIdentifyDevice};
    case AtaRead::SmartReadData:
        // SMART commands need their fixed key in LBA mid and high, or the drive aborts them.
        return {ata::kFeatureReadData, ata::kSmartCylLow, ata::kSmartCylHigh, ata::kCommandSmart};
    case AtaRead::SmartReadThresholds:
        break;
    }
    return {ata::kFeatureReadThresholds, ata::kSmartCylLow, ata::kSmartCylHigh, ata::kCommandSmart};
}

const char* AtaReadName(AtaRead read)
{
    switch (read) {
    case AtaRead::IdentifyDevice:
        return "IDENTIFY DEVICE";
    case AtaRead::SmartReadData:
        return "SMART READ DATA";
    case AtaRead::SmartReadThresholds:
        break;
    }
    return "SMART READ THRESHOLDS";
}

// The device byte stays 0: SATA has no master and slave, and SAT bridges take either.
scsi::Command MakeSatCommand(SatForm form, AtaRead read)
{
    const AtaRegisters registers = RegistersOf(read);
    // Each register has a pair of bytes in this form, the upper one for 48-bit commands. These
    // reads need only the lower ones, at bytes 4, 6, 10 and 12.
    if (form == SatForm::Cdb16) {
        scsi::Command command = DataInCommand(16, ata::kSectorSize);
        std::uint8_t* cdb = command.cdb;
        cdb[0] = kSat16;
        cdb[1] = kSatPioDataIn;
        cdb[2] = kSatTransferFromDevice;
        cdb[4] = registers.features;
        cdb[6] = 1;  // sector count
        cdb[10] = registers.lbaMid;
        cdb[12] = registers.lbaHigh;
        cdb[14] = registers.command;
        return command;
    }
    scsi::Command command = DataInCommand(12, ata::kSectorSize);
    std::uint8_t* cdb = command.cdb;
    // Here a register has a single byte, so the same values sit closer together: LBA mid at 6
    // instead of 10, the command at 9 instead of 14.
    cdb[0] = kSat12;
    cdb[1] = kSatPioDataIn;
    cdb[2] = kSatTransferFromDevice;
    cdb[3] = registers.features;
    cdb[4] = 1;
    cdb[6] = registers.lbaMid;
    cdb[7] = registers.lbaHigh;
    cdb[9] = registers.command;
    return command;
}

NVMeAdminCommand MakeNVMeCommand(NVMeRead read)
{
    NVMeAdminCommand command;
    if (read == NVMeRead::IdentifyController) {
        command.opcode = kNVMeOpcodeIdentify;
        command.cdw10 = nvme::kIdentifyCnsController;
        command.dataLength = nvme::kIdentifySize;
        return command;
    }
    command.opcode = kNVMeOpcodeGetLogPage;
    // The broadcast namespace id asks for the log of the whole controller.
    command.nsid = kAllNamespaces;
    // For the health log the upper half is 127 << 16 = 0x007F0000, with the log id in the low
    // bits.
    command.cdw10 = (kHealthLogNumd << 16) | nvme::kLogPageHealthInformation;
    command.dataLength = nvme::kHealthLogSize;
    return command;
}

const char* NVMeReadName(NVMeRead read)
{
    return read == NVMeRead::IdentifyController ? "NVMe Identify" : "NVMe Health Log";
}

scsi::Command MakeASMediaCommand(const NVMeAdminCommand& admin)
{
    scsi::Command command = DataInCommand(16, admin.dataLength);
    std::uint8_t* cdb = command.cdb;
    cdb[0] = kASMediaOpcode;
    cdb[1] = admin.opcode;
    // CDW10 travels in two pieces: its low byte, the CNS or log id, here, and its upper half in
    // bytes 6 and 7, which is 00 7F for the health log. The NSID is not carried.
    cdb[3] = static_cast<std::uint8_t>(admin.cdw10);
    WriteBE(cdb + 6, 2, admin.cdw10 >> 16);
    WriteBE(cdb + 8, 4, admin.cdw13);
    WriteBE(cdb + 12, 4, admin.cdw12);
    return command;
}

scsi::Command MakeRealtekCommand(const NVMeAdminCommand& admin)
{
    scsi::Command command = DataInCommand(16, admin.dataLength);
    std::uint8_t* cdb = command.cdb;
    cdb[0] = kRealtekOpcode;
    // The length has 16 bits, low byte first: 4096 becomes 00 10. A length of 65536 or more would
    // be cut.
    WriteLE16(cdb + 1, static_cast<std::uint16_t>(admin.dataLength));
    cdb[3] = admin.opcode;
    cdb[4] = static_cast<std::uint8_t>(admin.cdw10);
    return command;
}

JMicronBlock MakeJMicronCommandBlock(const NVMeAdminCommand& admin)
{
    // Zero-filled, so words not set below go out as 0. Offsets count words, hence the factor 4:
    // CDW10 at word 12 starts at byte 48.
    JMicronBlock block{};
    WriteLE32(block.data(), kJMicronSignature);
    WriteLE32(block.data() + 4 * kJMicronOpcodeWord, admin.opcode);
    WriteLE32(block.data() + 4 * kJMicronNsidWord, admin.nsid);
    const std::uint32_t words[] = {admin.cdw10, 0, admin.cdw12, admin.cdw13, 0, 0};  // CDW10 to CDW15
    for (std::size_t i = 0; i < 6; ++i) {
        WriteLE32(block.data() + 4 * (kJMicronCdw10Word + i), words[i]);
    }
    return block;
}

scsi::Command MakeJMicronPhase(JMicronPhase phase, std::uint32_t length, const std::uint8_t* dataOut)
{
    scsi::Command command = DataInCommand(12, length);
    if (phase == JMicronPhase::Command) {
        command.direction = scsi::kDataOut;
        command.dataOut = dataOut;
    }
    command.cdb[0] = kJMicronOpcode;
    // Gives 0x80, 0x82 and 0x8F for the three phases.
    command.cdb[1] = static_cast<std::uint8_t>(kJMicronAdmin | static_cast<std::uint8_t>(phase));
    // Big-endian, unlike the words of the command block: 4096 becomes 00 10 00.
    WriteBE(command.cdb + 3, 3, length);
    return command;
}

bool JMicronCompleted(const std::uint8_t* response, std::size_t length)
{
    if (response == nullptr || length < kJMicronBlockSize) {
        return false;
    }
    // The signature is needed because a zeroed block would otherwise pass as status 0. The shift
    // drops the command identifier and phase tag of the completion's word, leaving the status
    // field: 0x00010000 gives 0, 0x00020000 gives 1 and fails.
    return ReadLE32(response) == kJMicronSignature && (ReadLE32(response + 4 * kJMicronStatusWord) >> 17) == 0;
}

}  // namespace usb_bridge
