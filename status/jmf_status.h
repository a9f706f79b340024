#pragma once
// Raw status of a JMicron JMF601/602 drive. The hardware (firmware date, flash chips, their
// organisation, block size) is decoded once by InitFromSmart; the counters at every update. The
// bytes are decoded in drive/.
#include "drive/flash_table.h"
#include "drive/jmf_decoding.h"
#include "status/ssd_status.h"

#include <cstdint>
#include <string>

class CJMFStatus : public CSSDStatus {
public:
    using FlashIdBytes = JmfValues::FlashIdBytes;
    using EccFailAddressBytes = JmfValues::EccFailAddressBytes;

    CJMFStatus();
    CJMFStatus(const CJMFStatus&) = default;
    CJMFStatus& operator=(const CJMFStatus&) = default;
    ~CJMFStatus() override;

    // Ids 229, 232 and 235, then block size (from the capacity), flash vendor, type and name
    // from the flash chip table.
    bool InitFromSmart(const SmartData& data, const DecodingTables& tables) override;
    // Ids 12, 233, 234 and 235; the hardware fields stay as InitFromSmart left them.
    bool UpdateFromSmart(const SmartData& data) override;

    // Flash vendor, type and name of the decoded flash ID: the maker code's vendor, then every
    // matching table entry in order, so the last match wins. A type the table does not give
    // stays as it was.
    void IdentifyFlash(const FlashTable& table);

    // Every decoded value, the inherited erase counts included.
    JmfValues Values() const;
    void SetValues(const JmfValues& values);

    const std::string& FirmwareDate() const { return values_.firmwareDate; }  // "YY/MM/DD"
    std::int32_t Channels() const { return values_.channels; }
    std::int32_t Banks() const { return values_.banks; }
    std::int32_t BlockSize() const { return blockSize_; }  // decimal megabytes; 0 when unknown
    const std::string& FlashName() const { return flashName_; }
    const std::string& FlashVendor() const { return flashVendor_; }
    const FlashIdBytes& FlashId() const { return values_.flashId; }
    std::uint32_t PowerCycleCount() const { return values_.powerCycleCount; }
    std::uint32_t GoodBlockCount() const { return values_.goodBlockCount; }
    std::uint32_t SystemBlockCount() const { return values_.systemBlockCount; }
    std::uint32_t EccFailCount() const { return values_.eccFailCount; }
    std::int32_t LastEccFailChannel() const { return values_.lastEccFailChannel; }
    std::int32_t LastEccFailBank() const { return values_.lastEccFailBank; }
    const EccFailAddressBytes& LastEccFailAddress() const { return values_.lastEccFailAddress; }

    void SetFirmwareDate(const std::string& value) { values_.firmwareDate = value; }
    void SetChannels(std::int32_t value) { values_.channels = value; }
    void SetBanks(std::int32_t value) { values_.banks = value; }
    void SetBlockSize(std::int32_t value) { blockSize_ = value; }
    void SetFlashName(const std::string& value) { flashName_ = value; }
    void SetFlashVendor(const std::string& value) { flashVendor_ = value; }
    void SetFlashId(const FlashIdBytes& value) { values_.flashId = value; }
    void SetPowerCycleCount(std::uint32_t value) { values_.powerCycleCount = value; }
    void SetGoodBlockCount(std::uint32_t value) { values_.goodBlockCount = value; }
    void SetSystemBlockCount(std::uint32_t value) { values_.systemBlockCount = value; }
    void SetEccFailCount(std::uint32_t value) { values_.eccFailCount = value; }
    void SetLastEccFailChannel(std::int32_t value) { values_.lastEccFailChannel = value; }
    void SetLastEccFailBank(std::int32_t value) { values_.lastEccFailBank = value; }
    void SetLastEccFailAddress(const EccFailAddressBytes& value) { values_.lastEccFailAddress = value; }

private:
    // The inherited erase counts are the ones kept; this copy of them is not read.
    JmfValues values_;
    std::int32_t blockSize_ = 0;
    std::string flashName_;
    std::string flashVendor_;
};
