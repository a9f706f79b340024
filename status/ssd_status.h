#pragma once
// The raw status of one drive: its identification, taken when the drive is first opened, and
// the values decoded from its latest S.M.A.R.T. data. One form per controller family. A status
// never reads its drive: the drive set reads and hands it what was read.
#include "drive/decoding_tables.h"
#include "drive/disk_info.h"
#include "drive/flash_table.h"
#include "drive/identify_data.h"
#include "drive/smart_data.h"
#include "drive/smart_thresholds.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CSSDStatus {
public:
    virtual ~CSSDStatus();

    // First decode, once, of the record read when the drive was first opened, with the tables
    // the drive set loaded. False: the drive is not one the family takes.
    virtual bool InitFromSmart(const SmartData& data, const DecodingTables& tables) = 0;
    // Decode of every later successful read.
    virtual bool UpdateFromSmart(const SmartData& data) = 0;

    // What the drive said of itself when it was first opened: the drive number and size from
    // the disk list, the texts from the drive. The flash type is not known before the first decode.
    void SetIdentity(const DiskInfo& disk, const IdentifyTexts& texts);

    std::int32_t DriveNumber() const { return driveNumber_; }
    // 1 JMicron JMF601/602, 2 Indilinx Barefoot (the numbers of ControllerCode), 3 standard-wear
    // SATA, 4 NVMe.
    std::int32_t ControllerKind() const { return controllerKind_; }
    const std::string& Model() const { return model_; }
    const std::string& SerialNumber() const { return serialNumber_; }
    const std::string& FirmwareVersion() const { return firmwareVersion_; }
    // How the drive is attached where that is not inside the PC: "USB, SAT bridge" and the
    // like; empty for a drive inside the PC.
    const std::string& Attachment() const { return attachment_; }
    std::uint64_t Capacity() const { return capacity_; }  // bytes
    std::int32_t FlashType() const { return flashType_; }  // kFlashType...
    std::uint32_t AverageEraseCount() const { return averageEraseCount_; }
    std::uint32_t MaximumEraseCount() const { return maximumEraseCount_; }
    // Whether the latest reading gave the erase counts (or the figure that stands for them); a
    // history point without them is not plotted.
    virtual bool HasEraseCounts() const { return true; }
    // Local time of the last successful read; not-a-date-time before the first one.
    boost::posix_time::ptime TimeOfReading() const { return timeOfReading_; }
    // The attributes' normalized values of the last successful read, for the health verdict.
    const std::vector<NormalizedValue>& NormalizedValues() const { return normalizedValues_; }
    // The threshold sector as the drive answered it when it was identified.
    const SmartThresholds& Thresholds() const { return thresholds_; }

    void SetDriveNumber(std::int32_t value) { driveNumber_ = value; }
    void SetModel(const std::string& value) { model_ = value; }
    void SetSerialNumber(const std::string& value) { serialNumber_ = value; }
    void SetFirmwareVersion(const std::string& value) { firmwareVersion_ = value; }
    void SetAttachment(const std::string& value) { attachment_ = value; }
    void SetCapacity(std::uint64_t value) { capacity_ = value; }
    void SetFlashType(std::int32_t value) { flashType_ = value; }
    void SetAverageEraseCount(std::uint32_t value) { averageEraseCount_ = value; }
    void SetMaximumEraseCount(std::uint32_t value) { maximumEraseCount_ = value; }
    void SetTimeOfReading(boost::posix_time::ptime value) { timeOfReading_ = value; }
    void SetNormalizedValues(std::vector<NormalizedValue> values) { normalizedValues_ = std::move(values); }
    void SetThresholds(const SmartThresholds& thresholds) { thresholds_ = thresholds; }

protected:
    explicit CSSDStatus(std::int32_t controllerKind);
    // Copies only as a whole family form: no slicing through the base.
    CSSDStatus(const CSSDStatus&) = default;
    CSSDStatus& operator=(const CSSDStatus&) = default;

private:
    std::int32_t driveNumber_ = 0;
    std::int32_t controllerKind_;
    std::string model_;
    std::string serialNumber_;
    std::string firmwareVersion_;
    std::string attachment_;
    std::uint64_t capacity_ = 0;
    std::int32_t flashType_ = kFlashTypeUnknown;
    std::uint32_t averageEraseCount_ = 0;
    std::uint32_t maximumEraseCount_ = 0;
    boost::posix_time::ptime timeOfReading_;  // not_a_date_time
    std::vector<NormalizedValue> normalizedValues_;
    SmartThresholds thresholds_;
};
