#pragma once
// Raw status of a JMicron JMF601/602 drive. The hardware (firmware date, flash chips, their
// organisation, block size) is decoded once by InitFromSmart; the counters at every update.
// Most fields are packed big-endian into the attribute entries.
#include "drive/attribute_layout.h"
#include "drive/flash_table.h"
#include "status/ssd_status.h"

#include <array>
#include <cstdint>
#include <string>

class CJMFStatus : public CSSDStatus {
public:
    using FlashIdBytes = std::array<std::uint8_t, jmf::kFlashIdLength>;
    using EccFailAddressBytes = std::array<std::uint8_t, jmf::kEccFailAddressLength>;

    CJMFStatus();
    CJMFStatus(const CJMFStatus&) = default;
    CJMFStatus& operator=(const CJMFStatus&) = default;
    ~CJMFStatus() override;

    // Ids 229, 232 and 235, then block size, flash vendor, type and name from the process's
    // flash table (load it first).
    bool InitFromSmart(const SmartData& data) override;
    // Ids 12, 233, 234 and 235; the hardware fields stay as InitFromSmart left them.
    bool UpdateFromSmart(const SmartData& data) override;

    // Flash vendor, type and name of the decoded flash ID: the maker code's vendor, then every
    // matching table entry in order, so the last match wins. InitFromSmart uses the process's table.
    void IdentifyFlash(const FlashTable& table);

    const std::string& FirmwareDate() const { return firmwareDate_; }  // "YY/MM/DD"
    std::int32_t Channels() const { return channels_; }
    std::int32_t Banks() const { return banks_; }
    std::int32_t BlockSize() const { return blockSize_; }  // decimal megabytes; 0 when unknown
    const std::string& FlashName() const { return flashName_; }
    const std::string& FlashVendor() const { return flashVendor_; }
    const FlashIdBytes& FlashId() const { return flashId_; }
    std::uint32_t PowerCycleCount() const { return powerCycleCount_; }
    std::uint32_t GoodBlockCount() const { return goodBlockCount_; }
    std::uint32_t SystemBlockCount() const { return systemBlockCount_; }
    std::uint32_t EccFailCount() const { return eccFailCount_; }
    std::int32_t LastEccFailChannel() const { return lastEccFailChannel_; }
    std::int32_t LastEccFailBank() const { return lastEccFailBank_; }
    const EccFailAddressBytes& LastEccFailAddress() const { return lastEccFailAddress_; }

    void SetFirmwareDate(const std::string& value) { firmwareDate_ = value; }
    void SetChannels(std::int32_t value) { channels_ = value; }
    void SetBanks(std::int32_t value) { banks_ = value; }
    void SetBlockSize(std::int32_t value) { blockSize_ = value; }
    void SetFlashName(const std::string& value) { flashName_ = value; }
    void SetFlashVendor(const std::string& value) { flashVendor_ = value; }
    void SetFlashId(const FlashIdBytes& value) { flashId_ = value; }
    void SetPowerCycleCount(std::uint32_t value) { powerCycleCount_ = value; }
    void SetGoodBlockCount(std::uint32_t value) { goodBlockCount_ = value; }
    void SetSystemBlockCount(std::uint32_t value) { systemBlockCount_ = value; }
    void SetEccFailCount(std::uint32_t value) { eccFailCount_ = value; }
    void SetLastEccFailChannel(std::int32_t value) { lastEccFailChannel_ = value; }
    void SetLastEccFailBank(std::int32_t value) { lastEccFailBank_ = value; }
    void SetLastEccFailAddress(const EccFailAddressBytes& value) { lastEccFailAddress_ = value; }

private:
    void DecodeHardware(const SmartAttributeEntry& entry);
    void DecodeCounters(const SmartAttributeEntry& entry);
    void DecodeBlockCounts(const SmartAttributeEntry& entry);

    std::string firmwareDate_;
    std::int32_t channels_ = 0;
    std::int32_t banks_ = 0;
    std::int32_t blockSize_ = 0;
    std::string flashName_;
    std::string flashVendor_;
    FlashIdBytes flashId_{};
    std::uint32_t powerCycleCount_ = 0;
    std::uint32_t goodBlockCount_ = 0;
    std::uint32_t systemBlockCount_ = 0;
    std::uint32_t eccFailCount_ = 0;
    std::int32_t lastEccFailChannel_ = 0;
    std::int32_t lastEccFailBank_ = 0;
    EccFailAddressBytes lastEccFailAddress_{};
};

// floor(capacity / 1000 / 1000 / usable blocks + 0.5), with the usable blocks good minus system
// in unsigned 32-bit arithmetic. 0 when that count is 0 or the size fits no 32-bit integer.
std::int32_t JmfBlockSize(std::uint64_t capacity, std::uint32_t goodBlocks, std::uint32_t systemBlocks);

// The JEDEC maker name of a flash ID's first byte, or "Unknown".
const char* FlashMakerName(std::uint8_t makerCode);
