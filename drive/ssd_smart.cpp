#include "drive/ssd_smart.h"

#include "drive/all_ssds.h"
#include "drive/controller_detection.h"
#include "drive/disk_discovery.h"
#include "drive/flash_table.h"
#include "drive/smart_commands.h"
#include "drive/wear_table.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "util/debug_log.h"

CSSDSmart& CSSDSmart::Instance()
{
    static const std::unique_ptr<CSSDSmart> instance = CreateForTesting();
    return *instance;
}

std::unique_ptr<CSSDSmart> CSSDSmart::CreateForTesting()
{
    std::unique_ptr<CSSDSmart> set(new CSSDSmart);
    set->Init();
    set->UpdateAll();
    return set;
}

CSSDSmart::~CSSDSmart() = default;

std::unique_ptr<CSSDStatus> CSSDSmart::CreateStatus(const SmartData& data)
{
    switch (DetectController(data)) {
    case ControllerCode::Barefoot:
        return std::make_unique<CIDXStatus>();
    case ControllerCode::JMicron:
        return std::make_unique<CJMFStatus>();
    case ControllerCode::None:
        break;
    }
    // Whether the model has a wear rule and the drive its wear attribute is decided by Init.
    if (AllSSDsEnabled()) {
        return std::make_unique<CSATAWearStatus>();
    }
    return nullptr;
}

void CSSDSmart::Init()
{
    // A missing or unreadable table is no error: the flash chips then stay unnamed.
    FlashTable::Instance().Clear();
    LoadFlashTable(DefaultFlashTablePath());
    WearTable::Instance().Clear();
    if (AllSSDsEnabled() && !LoadWearTable(DefaultWearTablePath())) {
        DebugLog() << "WearData.dat not found: no standard wear SATA drive is taken" << std::endl;
    }

    disks_.clear();
    if (EnumerateDisks(disks_)) {
        for (const DiskInfo& disk : disks_) {
            InitDrive(disk);
        }
    } else {
        DebugLog() << "InitWmi failed!" << std::endl;
    }
    DebugLog() << std::endl;
    UpdateAll();
}

// The trace line opened here is ended by the outcome; the command channel's own lines may come
// in between and carry its opening with them.
bool CSSDSmart::InitDrive(const DiskInfo& disk)
{
    DebugLog() << "Drive #" << disk.driveNumber << " ";
    SmartData data;
    if (!ReadSmart(disk.driveNumber, &data)) {
        DebugLog() << "GetSmartReadData Failed." << std::endl;
        return AllSSDsEnabled() && InitNVMeDrive(disk);
    }
    std::unique_ptr<CSSDStatus> status = CreateStatus(data);
    if (status && status->Init(disk)) {
        statuses_.push_back(std::move(status));
        DebugLog() << "OK. " << std::endl;
    } else {
        DebugLog() << "Init Failed." << disk.driveNumber << std::endl;
    }
    return true;
}

// A drive that does not answer the ATA commands may be an NVMe drive; one whose driver does
// not support the protocol-specific query (before Windows 10) is left out like other drives.
bool CSSDSmart::InitNVMeDrive(const DiskInfo& disk)
{
    DebugLog() << "Drive #" << disk.driveNumber << " ";
    auto status = std::make_unique<CNVMeStatus>();
    if (!status->Init(disk)) {
        DebugLog() << "Drive #" << disk.driveNumber << " not suitable: no NVMe answer." << std::endl;
        return false;
    }
    statuses_.push_back(std::move(status));
    DebugLog() << "NVMe OK. " << std::endl;
    return true;
}

void CSSDSmart::UpdateAll()
{
    for (const std::unique_ptr<CSSDStatus>& status : statuses_) {
        status->Update();
    }
}
