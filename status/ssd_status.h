#pragma once
// The raw status of one drive: its identification, taken when the drive is first opened, and
// the values decoded from its latest S.M.A.R.T. data. One form per controller family.
#include "drive/disk_info.h"
#include "drive/identify_data.h"
#include "drive/smart_data.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>

// Flash type of a raw status.
constexpr std::int32_t kFlashTypeUnknown = 0;
constexpr std::int32_t kFlashTypeMLC = 1;
constexpr std::int32_t kFlashTypeSLC = 2;

class CSSDStatus {
public:
    virtual ~CSSDStatus();

    // First decode, once, from the record Init read. False makes Init fail.
    virtual bool InitFromSmart(const SmartData& data) = 0;
    // Decode of every successful read.
    virtual bool UpdateFromSmart(const SmartData& data) = 0;

    // Identifies the disk, reads its S.M.A.R.T. data and makes the first decode. An NVMe drive
    // reads its own data instead.
    virtual bool Init(const DiskInfo& disk);
    // Reads the drive again; on success stamps the local time and decodes. A failed read leaves
    // every value, the time of reading included, as it was. True when the drive answered.
    virtual bool Update();
    // The model and serial number the drive at this drive number reports now (another drive
    // put in its place reports its own); false when nothing answers there.
    virtual bool ReadIdentity(IdentifyTexts& texts) const;

    std::int32_t DriveNumber() const { return driveNumber_; }
    // 1 JMicron JMF601/602, 2 Indilinx Barefoot (the numbers of ControllerCode), 3 standard-wear
    // SATA, 4 NVMe.
    std::int32_t ControllerKind() const { return controllerKind_; }
    const std::string& Model() const { return model_; }
    const std::string& SerialNumber() const { return serialNumber_; }
    const std::string& FirmwareVersion() const { return firmwareVersion_; }
    std::uint64_t Capacity() const { return capacity_; }  // bytes
    std::int32_t FlashType() const { return flashType_; }  // kFlashType...
    std::uint32_t AverageEraseCount() const { return averageEraseCount_; }
    std::uint32_t MaximumEraseCount() const { return maximumEraseCount_; }
    // Whether the latest reading gave the erase counts (or the figure that stands for them); a
    // history point without them is not plotted.
    virtual bool HasEraseCounts() const { return true; }
    // Local time of the last successful read; not-a-date-time before the first one.
    boost::posix_time::ptime TimeOfReading() const { return timeOfReading_; }

    void SetDriveNumber(std::int32_t value) { driveNumber_ = value; }
    void SetModel(const std::string& value) { model_ = value; }
    void SetSerialNumber(const std::string& value) { serialNumber_ = value; }
    void SetFirmwareVersion(const std::string& value) { firmwareVersion_ = value; }
    void SetCapacity(std::uint64_t value) { capacity_ = value; }
    void SetFlashType(std::int32_t value) { flashType_ = value; }
    void SetAverageEraseCount(std::uint32_t value) { averageEraseCount_ = value; }
    void SetMaximumEraseCount(std::uint32_t value) { maximumEraseCount_ = value; }
    void SetTimeOfReading(boost::posix_time::ptime value) { timeOfReading_ = value; }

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
    std::uint64_t capacity_ = 0;
    std::int32_t flashType_ = kFlashTypeUnknown;
    std::uint32_t averageEraseCount_ = 0;
    std::uint32_t maximumEraseCount_ = 0;
    boost::posix_time::ptime timeOfReading_;  // not_a_date_time
};
