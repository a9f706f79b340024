#pragma once
// The drive set: the disks of the machine probed at creation, and a raw status for each
// suitable drive (readable S.M.A.R.T. data, a supported controller, a successful first decode),
// in disk list order. Drives found later are appended, so that a position in the list stays that
// of one drive for the life of the set; nothing is removed. It owns the statuses and the tables
// they are decoded with, reads the drives and hands each status what was read.
#include "drive/decoding_tables.h"
#include "drive/disk_info.h"
#include "drive/drive_channel.h"
#include "drive/drive_state.h"
#include "drive/flash_table.h"
#include "drive/identify_data.h"
#include "drive/smart_data.h"
#include "drive/usb_bridge_table.h"
#include "drive/wear_table.h"
#include "status/ssd_status.h"

#include <memory>
#include <vector>

class CSSDSmart {
public:
    using StatusList = std::vector<std::unique_ptr<CSSDStatus>>;

    // The program's one drive set: created, initialised and refreshed on the first call, which
    // says whether it also keeps the drives of the two further families (standard-wear SATA and
    // NVMe: the setting AllSSDs). Later calls return it as it is.
    static CSSDSmart& Instance(bool allSSDs);

    // A drive set of its own, made as Instance makes the program's (Init, then UpdateAll), over
    // whatever discovery and the device seam give at that moment. For tests.
    static std::unique_ptr<CSSDSmart> CreateForTesting(bool allSSDs = false);

    // A new raw status for the controller the data names, or nothing for an unsupported one.
    virtual std::unique_ptr<CSSDStatus> CreateStatus(const SmartData& data);

    virtual ~CSSDSmart();
    CSSDSmart(const CSSDSmart&) = delete;
    CSSDSmart& operator=(const CSSDSmart&) = delete;

    // Loads the flash chip table and the USB bridge table (and with AllSSDs the wear table),
    // fetches the disk list and probes every disk.
    void Init();

    // Probes one disk and keeps its status when it is suitable: inside the PC through the ATA
    // commands (with AllSSDs also the NVMe query), else behind a USB bridge. False only when its
    // S.M.A.R.T. data could not be read.
    bool InitDrive(const DiskInfo& disk);

    // Refreshes every status in list order; a drive whose read fails keeps its values. A drive
    // that failed is identified before it is read again: when another drive answers at its
    // number, that one is probed and appended, and the old one is Replaced.
    void UpdateAll();

    // A disk was attached or removed: the disk list is fetched again, every monitored drive is
    // identified (gone: Silent; another drive in its place: Replaced), and every disk whose number
    // no monitored drive holds is probed. A drive found again where it had gone is its old entry.
    void Rediscover();

    const StatusList& Statuses() const { return statuses_; }
    // Per status, in the same order.
    const DriveStates& States() const { return states_; }
    const std::vector<DiskInfo>& Disks() const { return disks_; }
    // How each status's drive is reached, in the same order.
    const std::vector<DriveChannel>& Channels() const { return channels_; }
    // Whether the two further families are kept too.
    bool AllSSDs() const { return allSSDs_; }

protected:
    explicit CSSDSmart(bool allSSDs = false);

private:
    enum class Identity { Gone, Same, Other };

    bool IsProbeable(const DiskInfo& disk, std::vector<std::int32_t>& probed) const;
    bool IsHeld(std::int32_t driveNumber) const;
    Identity Identify(std::size_t index, IdentifyTexts& texts);
    void Replace(std::size_t index, const IdentifyTexts& newcomer);
    void ProbeDisk(const DiskInfo& disk);
    bool FindAgain(const DiskInfo& disk);
    void UpdateSilent(std::size_t index);
    DiskInfo FreshDisk(std::int32_t driveNumber);
    bool InitNVMeDrive(const DiskInfo& disk);
    bool InitUsbDrive(const DiskInfo& disk, const DriveChannel& channel);
    void Keep(std::unique_ptr<CSSDStatus> status, const DriveChannel& channel);
    bool IdentifyDisk(std::int32_t driveNumber, IdentifyTexts& texts, DriveChannel& channel) const;
    bool IdentifyThrough(const DriveChannel& channel, std::int32_t driveNumber, IdentifyTexts& texts) const;
    DecodingTables Tables() const { return DecodingTables{flashTable_, wearTable_}; }

    bool allSSDs_;
    FlashTable flashTable_;
    WearTable wearTable_;
    UsbBridgeTable bridgeTable_;
    StatusList statuses_;
    DriveStates states_;
    std::vector<DriveChannel> channels_;
    std::vector<DiskInfo> disks_;
};
