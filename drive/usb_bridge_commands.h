#pragma once
// The commands a USB bridge takes, as SCSI command descriptor blocks: ATA PASS-THROUGH (16) and
// (12) of the SAT standard for SATA drives, and the three vendor protocols by which NVMe bridges
// pass an NVMe admin command (ASMedia, Realtek, JMicron's three phases). Only the reads the
// monitor needs are built: IDENTIFY DEVICE, SMART READ DATA and READ THRESHOLDS; Identify
// Controller and the SMART / Health Information log page.
//
// A vendor protocol goes only to a bridge known to speak it: JMicron's blocks read to a SATA
// bridge as ATA PASS-THROUGH (12) with protocol 0, an ATA hardware reset.
#include "drive/scsi_pass_through.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace usb_bridge {

enum class Protocol { Sat, ASMedia, Realtek, JMicron };

// The text the data file and the descriptions use: "sat", "asmedia", "realtek", "jmicron".
const char* ProtocolName(Protocol protocol);
bool ParseProtocol(const std::string& name, Protocol& protocol);
bool IsNVMeProtocol(Protocol protocol);

// ATA PASS-THROUGH opcodes, and the forms a bridge may take.
constexpr std::uint8_t kSat16 = 0x85;
constexpr std::uint8_t kSat12 = 0xA1;
enum class SatForm { Cdb16, Cdb12 };

// SAT byte 1: protocol << 1 | extend; byte 2: ck_cond, t_dir, byt_blok, t_length.
constexpr std::uint8_t kSatPioDataIn = 4 << 1;
constexpr std::uint8_t kSatTransferFromDevice = 0x0E;  // t_dir 1, byt_blok 1, t_length 2

enum class AtaRead { IdentifyDevice, SmartReadData, SmartReadThresholds };

// The registers of one read: features, LBA mid and high, command (sector count 1).
struct AtaRegisters {
    std::uint8_t features = 0;
    std::uint8_t lbaMid = 0;
    std::uint8_t lbaHigh = 0;
    std::uint8_t command = 0;
};
AtaRegisters RegistersOf(AtaRead read);
const char* AtaReadName(AtaRead read);

// One 512-byte PIO data-in read through ATA PASS-THROUGH.
scsi::Command MakeSatCommand(SatForm form, AtaRead read);

// The NVMe admin commands of the monitor.
enum class NVMeRead { IdentifyController, HealthLog };
constexpr std::uint8_t kNVMeOpcodeGetLogPage = 0x02;
constexpr std::uint8_t kNVMeOpcodeIdentify = 0x06;
constexpr std::uint32_t kAllNamespaces = 0xFFFFFFFF;

struct NVMeAdminCommand {
    std::uint8_t opcode = 0;
    std::uint32_t nsid = 0;
    std::uint32_t cdw10 = 0;  // CNS for Identify; NUMD << 16 | log id for the log
    std::uint32_t cdw12 = 0;
    std::uint32_t cdw13 = 0;
    std::uint32_t dataLength = 0;
};
NVMeAdminCommand MakeNVMeCommand(NVMeRead read);
const char* NVMeReadName(NVMeRead read);

// ASMedia: one CDB, data in.
constexpr std::uint8_t kASMediaOpcode = 0xE6;
scsi::Command MakeASMediaCommand(const NVMeAdminCommand& command);

// Realtek: one CDB, data in.
constexpr std::uint8_t kRealtekOpcode = 0xE4;
scsi::Command MakeRealtekCommand(const NVMeAdminCommand& command);

// JMicron: three 12-byte CDBs, opcode 0xA1, byte 1 admin | phase, bytes 3-5 the length.
constexpr std::uint8_t kJMicronOpcode = kSat12;
constexpr std::uint8_t kJMicronAdmin = 0x80;
enum class JMicronPhase : std::uint8_t { Command = 0x0, DataIn = 0x2, Response = 0xF };
constexpr std::size_t kJMicronBlockSize = 512;
constexpr std::uint32_t kJMicronSignature = 0x454D564E;  // "NVME" as bytes N, V, M, E

using JMicronBlock = std::array<std::uint8_t, kJMicronBlockSize>;

// Phase 1's data: the signature, opcode, NSID and CDW10 to CDW15 as little-endian words.
JMicronBlock MakeJMicronCommandBlock(const NVMeAdminCommand& command);
// The CDB of a phase; the command block's data (phase 1) is the caller's to keep alive.
scsi::Command MakeJMicronPhase(JMicronPhase phase, std::uint32_t length, const std::uint8_t* dataOut = nullptr);
// Phase 3's answer: the signature again and a completion status of 0.
bool JMicronCompleted(const std::uint8_t* response, std::size_t length);
// Word offsets of the blocks.
constexpr std::size_t kJMicronOpcodeWord = 2;
constexpr std::size_t kJMicronNsidWord = 3;
constexpr std::size_t kJMicronCdw10Word = 12;
constexpr std::size_t kJMicronStatusWord = 5;

}  // namespace usb_bridge
