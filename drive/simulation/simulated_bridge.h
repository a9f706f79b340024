#pragma once
// The USB bridge of a simulated drive: what a SCSI pass-through block asks it, checked as the
// storage driver checks the block (its length, offsets and room for sense and data) and as the
// bridge checks the CDB (every byte, the CDB length, the direction and the data transfer length
// against its protocol's commands), and the answer written as a driver does. Which commands a
// bridge takes follows its protocol alone; a SAT bridge takes an ATA PASS-THROUGH with protocol
// 0 (which is what JMicron's NVMe commands look like) as an ATA hardware reset.
#include "drive/scsi_pass_through.h"
#include "drive/simulation/drive_description.h"
#include "drive/usb_bridge_commands.h"

#include <cstdint>

enum class BridgeAsk {
    Identify,         // IDENTIFY DEVICE through SAT
    ReadData,         // SMART READ DATA through SAT
    ReadThresholds,   // SMART READ THRESHOLDS through SAT
    NVMeIdentify,     // Identify Controller (JMicron: its data phase)
    NVMeHealthLog,    // the health log page (JMicron: its data phase)
    JMicronCommand,   // JMicron's phase 1, the command block out
    JMicronResponse,  // JMicron's phase 3
    AtaHardwareReset,
    UnknownOpcode,    // CHECK CONDITION, invalid command operation code
    InvalidField,     // CHECK CONDITION, invalid field in the CDB (or in the command block)
};

struct BridgeCall {
    scsi::SCSI_PASS_THROUGH header{};
    BridgeAsk ask = BridgeAsk::UnknownOpcode;
    std::uint32_t dataLength = 0;
    // JMicron: what a well-formed command block (phase 1) asks for, or what a data phase reads.
    usb_bridge::NVMeRead read = usb_bridge::NVMeRead::IdentifyController;
};

// The JMicron state a call is checked against: the command block received and not yet read.
struct JMicronPending {
    bool command = false;   // phase 1 done: the data phase may follow
    bool response = false;  // phase 2 done: the response may follow
    usb_bridge::NVMeRead read = usb_bridge::NVMeRead::IdentifyController;
};

// False when the block is not one the driver takes (the call then fails untouched).
bool ReadBridgeCall(const UsbDescription& usb, const JMicronPending& pending, const void* in, std::uint32_t inLength,
                    std::uint32_t outLength, BridgeCall& call);

// Writes the answer to call into out: the header as the driver leaves it (status, sense length,
// bytes transferred), the sense data of a CHECK CONDITION, the data of a data-in command
// (length bytes, at most the transfer length asked for). Returns the byte count of the call.
std::uint32_t WriteBridgeAnswer(const BridgeCall& call, std::uint8_t status, const scsi::Sense& sense,
                                const std::uint8_t* data, std::uint32_t length, void* out);

// The fixed-format sense data a simulated bridge answers with.
constexpr std::size_t kSimulatedSenseLength = 18;
