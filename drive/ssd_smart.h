#pragma once
// The drive set: the disks of the machine probed once at creation, and a raw status for each
// suitable drive (readable S.M.A.R.T. data, a supported controller, a successful first Init),
// in disk list order. It owns the statuses; the set of drives stays fixed for its life.
#include "drive/disk_info.h"
#include "drive/smart_data.h"
#include "status/ssd_status.h"

#include <memory>
#include <vector>

class CSSDSmart {
public:
    using StatusList = std::vector<std::unique_ptr<CSSDStatus>>;

    // The program's one drive set: created, initialised and refreshed on the first call.
    static CSSDSmart& Instance();

    // A drive set of its own, made as Instance makes the program's (Init, then UpdateAll), over
    // whatever discovery and the device seam give at that moment. For tests.
    static std::unique_ptr<CSSDSmart> CreateForTesting();

    // A new raw status for the controller the data names, or nothing for an unsupported one.
    virtual std::unique_ptr<CSSDStatus> CreateStatus(const SmartData& data);

    virtual ~CSSDSmart();
    CSSDSmart(const CSSDSmart&) = delete;
    CSSDSmart& operator=(const CSSDSmart&) = delete;

    // Loads the flash chip table, fetches the disk list and probes every disk.
    void Init();

    // Probes one disk and keeps its status when it is suitable. False only when its S.M.A.R.T.
    // data could not be read.
    bool InitDrive(const DiskInfo& disk);

    // Refreshes every status in list order; a drive whose read fails keeps its values.
    void UpdateAll();

    const StatusList& Statuses() const { return statuses_; }
    const std::vector<DiskInfo>& Disks() const { return disks_; }

protected:
    CSSDSmart() = default;

private:
    bool InitNVMeDrive(const DiskInfo& disk);

    StatusList statuses_;
    std::vector<DiskInfo> disks_;
};
