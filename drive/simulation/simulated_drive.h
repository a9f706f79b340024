#pragma once
// One simulated drive: answers the device calls as a disk driver would, from its description.
// It recognises only the S.M.A.R.T. commands of the monitor (ENABLE, READ DATA, READ THRESHOLDS,
// IDENTIFY), exactly as they must be sent
// (control code, input and output lengths, every register, the drive number), and the two cache
// information codes; an NVMe drive answers instead the two protocol-specific property queries
// (Identify Controller, health log page), exactly as they must be sent. A drive behind a USB
// bridge answers instead only SCSI pass-through with its bridge's commands (simulated_bridge.h).
// Anything else fails with the output and the byte count untouched.
#include "drive/simulation/drive_description.h"
#include "drive/simulation/simulated_bridge.h"

#include <array>
#include <cstdint>

enum class SimulatedCommand {
    Enable,
    ReadData,
    ReadThresholds,
    Identify,
    GetCacheInformation,
    SetCacheInformation,
    NVMeIdentify,
    NVMeHealthLog,
    SeekPenalty,  // the standard storage property queries
    Trim,
    Refused,  // not recognised
    // Behind a USB bridge, beside the reads above as the bridge passes them on:
    JMicronCommand,    // JMicron's command phase
    JMicronResponse,   // JMicron's response phase
    AtaHardwareReset,  // a SAT bridge given ATA PASS-THROUGH with protocol 0
    BridgeRefused,     // a well-formed pass-through whose CDB the bridge refuses (CHECK CONDITION)
};
constexpr std::size_t kSimulatedCommandKinds = 15;

class SimulatedDrive {
public:
    explicit SimulatedDrive(DriveDescription description);

    const DiskInfo& Disk() const { return description_.disk; }
    bool CanOpen() const { return !description_.faults.openFails; }
    // The bridge the drive hangs from; present false for a drive inside the PC.
    const UsbDescription& Usb() const { return description_.usb; }

    // One control call on an open handle of this drive.
    bool Control(std::uint32_t code, const void* in, std::uint32_t inLength, void* out, std::uint32_t outLength,
                 std::uint32_t* bytesReturned);

    // The commands received so far, recognised or not.
    unsigned Count(SimulatedCommand command) const;
    // The pass-through CDBs received with this operation code (byte 0), answered or not.
    unsigned CdbCount(std::uint8_t opcode) const { return cdbOpcodes_[opcode]; }

    // The attribute table as the last READ DATA left it.
    const DriveSector& SmartSector() const { return smart_; }
    const CacheInformation& Cache() const { return cache_; }
    // The health log page as the last health query left it.
    const std::array<std::uint8_t, 512>& HealthLog() const { return health_; }

private:
    SimulatedCommand Recognise(std::uint32_t code, const void* in, std::uint32_t inLength, const void* out,
                               std::uint32_t outLength) const;
    bool Silent() const;
    bool AnswerEnable(void* out, std::uint32_t* bytesReturned);
    bool AnswerReadData(void* out, std::uint32_t* bytesReturned);
    bool AnswerThresholds(void* out, std::uint32_t* bytesReturned);
    bool AnswerIdentify(void* out, std::uint32_t* bytesReturned);
    bool AnswerGetCache(void* out, std::uint32_t* bytesReturned);
    bool AnswerSetCache(const void* in, std::uint32_t* bytesReturned);
    SimulatedCommand RecogniseStorage(const void* in, std::uint32_t inLength, std::uint32_t outLength) const;
    bool AnswerStorage(SimulatedCommand command, void* out, std::uint32_t* bytesReturned);
    SimulatedCommand RecogniseNVMe(const void* in, std::uint32_t inLength, std::uint32_t outLength) const;
    bool AnswerNVMe(SimulatedCommand command, const void* in, std::uint32_t inLength, void* out,
                    std::uint32_t* bytesReturned);
    void PlayScript(std::uint32_t read);
    void PlayNVMeScript(std::uint32_t read);

    // Behind a USB bridge (simulated_drive_bridge.cpp).
    bool ControlBehindBridge(std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                             std::uint32_t outLength, std::uint32_t* bytesReturned);
    bool AnswerBridge(const BridgeCall& call, void* out, std::uint32_t* bytesReturned);
    bool BridgeSilent() const;
    SimulatedCommand CommandOf(BridgeAsk ask) const;

    DriveDescription description_;
    DriveSector smart_;
    CacheInformation cache_;
    std::array<std::uint8_t, 512> health_;
    std::uint32_t reads_ = 0;
    std::uint32_t healthReads_ = 0;
    std::array<unsigned, kSimulatedCommandKinds> counts_{};
    std::array<unsigned, 256> cdbOpcodes_{};
    JMicronPending jmicron_;
};
