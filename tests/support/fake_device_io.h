/*
 * Replaces real drive access while a FakeDeviceIo object exists: its constructor registers it
 * through UseDeviceIo and its destructor clears the registration. Tests set the public fields
 * before the code under test runs, and read events and commands afterwards. Control chooses its
 * answer from the control code and the command register in the input block.
 */
#pragma once
// A drive behind the device seam for tests: records every open, control call and close, and
// answers the S.M.A.R.T. commands from its sectors with the byte counts the test chooses.
#include "drive/ata_commands.h"
#include "drive/byte_order.h"
#include "drive/device_io.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

class FakeDeviceIo : public IDeviceIo {
public:
    struct Command {
        std::uint32_t code;
        std::vector<std::uint8_t> input;  // the inLength bytes passed
        std::uint32_t outLength;
    };

    FakeDeviceIo()
    {
        std::memset(smartSector, 0, sizeof smartSector);
        std::memset(identifySector, 0, sizeof identifySector);
        UseDeviceIo(this);
    }
    ~FakeDeviceIo() override { UseDeviceIo(nullptr); }
    // The registration holds this object's address, so a copy would not be the registered device,
    // yet its destructor would clear the registration.
    FakeDeviceIo(const FakeDeviceIo&) = delete;
    FakeDeviceIo& operator=(const FakeDeviceIo&) = delete;

    DeviceHandle Open(unsigned long driveNumber) override
    {
        events.push_back("open " + std::to_string(driveNumber));
        // Handles count up from 101, so the events show which open a control or close belongs to.
        // A failed open uses up no number.
        return openFails ? kInvalidDevice : ++lastHandle;
    }

    bool Control(DeviceHandle device, std::uint32_t code, const void* in, std::uint32_t inLength, void* out,
                 std::uint32_t outLength, std::uint32_t* bytesReturned) override
    {
        events.push_back("control " + std::to_string(device));
        const auto* bytes = static_cast<const std::uint8_t*>(in);
        commands.push_back({code, std::vector<std::uint8_t>(bytes, bytes + inLength), outLength});
        // The input must start with a whole SENDCMDINPARAMS, because its command register tells
        // identify from READ DATA.
        const ata::SENDCMDINPARAMS& block = *static_cast<const ata::SENDCMDINPARAMS*>(in);
        // Returns before the queue is touched, so enabling S.M.A.R.T. uses up no entry of
        // readCounts.
        if (code == ata::kSmartSendDriveCommand) {
            return enableSucceeds;
        }
        const bool identify = block.irDriveRegs.bCommandReg == ata::kCommandIdentifyDevice;
        std::uint32_t count = identify ? identifyCount : NextReadCount();
        // The whole sector is copied even for a short count such as 527, so only the count tells
        // the caller that the answer is incomplete.
        if (count != kUntouched && outLength >= ata::kDataOutputLength) {
            auto* answer = static_cast<std::uint8_t*>(out);
            std::memcpy(answer + ata::kSectorOffset, identify ? identifySector : smartSector, ata::kSectorSize);
            WriteLE32(answer, ata::kSectorSize);
            *bytesReturned = count;
        }
        // Independent of the count: a call can succeed with too few bytes, or fail with a full
        // answer.
        return controlResult;
    }

    void Close(DeviceHandle device) override { events.push_back("close " + std::to_string(device)); }

    // Byte count that leaves the caller's count unwritten.
    static constexpr std::uint32_t kUntouched = 0xFFFFFFFF;

    bool openFails = false;
    bool enableSucceeds = true;
    bool controlResult = true;
    std::deque<std::uint32_t> readCounts;  // one per READ DATA; 528 once they run out
    std::uint32_t identifyCount = ata::kDataOutputLength;
    std::uint8_t smartSector[ata::kSectorSize];
    std::uint8_t identifySector[ata::kSectorSize];

    std::vector<std::string> events;
    std::vector<Command> commands;

private:
    std::uint32_t NextReadCount()
    {
        if (readCounts.empty()) {
            return ata::kDataOutputLength;
        }
        const std::uint32_t count = readCounts.front();
        readCounts.pop_front();
        return count;
    }

    DeviceHandle lastHandle = 100;
};
