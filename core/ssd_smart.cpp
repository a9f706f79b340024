#include "core/ssd_smart.h"

#include "core/drive_reading.h"
#include "drive/controller_detection.h"
#include "drive/disk_discovery.h"
#include "drive/smart_commands.h"
#include "status/idx_status.h"
#include "status/jmf_status.h"
#include "status/nvme_status.h"
#include "status/sata_wear_status.h"
#include "util/debug_log.h"

#include <algorithm>

namespace {

bool SameDrive(const CSSDStatus& status, const IdentifyTexts& texts)
{
    return status.Model() == texts.model && status.SerialNumber() == texts.serialNumber;
}

}  // namespace

CSSDSmart& CSSDSmart::Instance(bool allSSDs)
{
    static const std::unique_ptr<CSSDSmart> instance = CreateForTesting(allSSDs);
    return *instance;
}

std::unique_ptr<CSSDSmart> CSSDSmart::CreateForTesting(bool allSSDs)
{
    std::unique_ptr<CSSDSmart> set(new CSSDSmart(allSSDs));
    set->Init();
    set->UpdateAll();
    return set;
}

CSSDSmart::CSSDSmart(bool allSSDs) : allSSDs_(allSSDs) {}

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
    // Whether the model has a wear rule and the drive its wear attribute is decided by the first
    // decode.
    if (allSSDs_) {
        return std::make_unique<CSATAWearStatus>();
    }
    return nullptr;
}

void CSSDSmart::Init()
{
    // A missing or unreadable table is no error: the flash chips then stay unnamed.
    flashTable_.Clear();
    LoadFlashTable(DefaultFlashTablePath(), flashTable_);
    wearTable_.Clear();
    if (allSSDs_ && !LoadWearTable(DefaultWearTablePath(), wearTable_)) {
        DebugLog() << "WearData.dat not found: no standard wear SATA drive is taken" << std::endl;
    }
    // Without it every bridge is unknown: only the IDENTIFY that every bridge may be asked.
    bridgeTable_.Clear();
    if (!LoadUsbBridgeTable(DefaultUsbBridgeTablePath(), bridgeTable_)) {
        DebugLog() << "UsbBridges.dat not found: every USB bridge is unknown" << std::endl;
    }

    disks_.clear();
    if (EnumerateDisks(disks_)) {
        std::vector<std::int32_t> probed;
        for (const DiskInfo& disk : disks_) {
            if (IsProbeable(disk, probed)) {
                InitDrive(disk);
            }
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
        if (allSSDs_ && InitNVMeDrive(disk)) {
            return true;
        }
        DriveChannel usb;
        return FindUsbChannel(disk.driveNumber, bridgeTable_, usb) && InitUsbDrive(disk, usb);
    }
    std::unique_ptr<CSSDStatus> status = CreateStatus(data);
    if (status && InitAtaStatus(*status, disk, Tables())) {
        Keep(std::move(status), DriveChannel());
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
    if (!InitNVMeStatus(*status, disk)) {
        DebugLog() << "Drive #" << disk.driveNumber << " not suitable: no NVMe answer." << std::endl;
        return false;
    }
    Keep(std::move(status), DriveChannel());
    DebugLog() << "NVMe OK. " << std::endl;
    return true;
}

// A drive behind a USB bridge is taken as the same drive inside the PC would be: a SATA drive by
// its controller's family, an NVMe drive (with AllSSDs) as NVMe. False only when nothing could be
// read through the bridge.
bool CSSDSmart::InitUsbDrive(const DiskInfo& disk, const DriveChannel& channel)
{
    const std::string attachment = channel.AttachmentText();
    DebugLog() << "Drive #" << disk.driveNumber << " (" << attachment << ") ";
    std::unique_ptr<CSSDStatus> status;
    if (usb_bridge::IsNVMeProtocol(channel.transport.protocol)) {
        if (!allSSDs_) {
            DebugLog() << "not suitable: an NVMe drive is taken only with AllSSDs." << std::endl;
            return true;
        }
        auto nvmeStatus = std::make_unique<CNVMeStatus>();
        if (!InitNVMeStatus(*nvmeStatus, disk, channel)) {
            DebugLog() << "not suitable: no NVMe answer." << std::endl;
            return false;
        }
        status = std::move(nvmeStatus);
    } else {
        SmartData data;
        if (!ChannelReadSmart(channel, disk.driveNumber, &data)) {
            DebugLog() << "GetSmartReadData Failed." << std::endl;
            return false;
        }
        status = CreateStatus(data);
        if (!status || !InitAtaStatus(*status, disk, Tables(), channel)) {
            DebugLog() << "Init Failed." << disk.driveNumber << std::endl;
            return true;
        }
    }
    status->SetAttachment(attachment);
    Keep(std::move(status), channel);
    DebugLog() << "OK. " << std::endl;
    return true;
}

void CSSDSmart::Keep(std::unique_ptr<CSSDStatus> status, const DriveChannel& channel)
{
    statuses_.push_back(std::move(status));
    states_.push_back(DriveState::Answering);
    channels_.push_back(channel);
}

// By position: a drive that takes a silent one's number is appended and read with the rest.
void CSSDSmart::UpdateAll()
{
    for (std::size_t i = 0; i < statuses_.size(); ++i) {
        switch (states_[i]) {
        case DriveState::Answering:
            if (!UpdateStatus(*statuses_[i], channels_[i])) {
                states_[i] = DriveState::Silent;
            }
            break;
        case DriveState::Silent:
            UpdateSilent(i);
            break;
        case DriveState::Replaced:
            break;
        }
    }
}

// A drive is read only once it has said who it is: a read of another drive at its number would
// be decoded, logged and alerted as this one.
void CSSDSmart::UpdateSilent(std::size_t index)
{
    IdentifyTexts texts;
    switch (Identify(index, texts)) {
    case Identity::Gone:
        return;
    case Identity::Same:
        if (UpdateStatus(*statuses_[index], channels_[index])) {
            states_[index] = DriveState::Answering;
        }
        return;
    case Identity::Other: {
        const std::int32_t number = statuses_[index]->DriveNumber();
        Replace(index, texts);
        ProbeDisk(FreshDisk(number));
        DebugLog() << std::endl;
        return;
    }
    }
}

void CSSDSmart::Rediscover()
{
    std::vector<DiskInfo> disks;
    if (!RediscoverDisks(disks)) {
        DebugLog() << "Rediscover: InitWmi failed!" << std::endl;
        return;
    }
    disks_ = disks;
    const std::size_t monitored = statuses_.size();
    for (std::size_t i = 0; i < monitored; ++i) {
        IdentifyTexts texts;
        if (states_[i] == DriveState::Replaced) {
            continue;
        }
        switch (Identify(i, texts)) {
        case Identity::Gone:
            states_[i] = DriveState::Silent;
            break;
        case Identity::Same:
            break;
        case Identity::Other:
            Replace(i, texts);
            break;
        }
    }
    std::vector<std::int32_t> probed;
    for (const DiskInfo& disk : disks_) {
        if (IsProbeable(disk, probed) && !IsHeld(disk.driveNumber)) {
            ProbeDisk(disk);
        }
    }
    DebugLog() << std::endl;
}

// A DeviceID beyond a 32-bit number, or a number that two disks report, would probe one disk
// under another's number.
bool CSSDSmart::IsProbeable(const DiskInfo& disk, std::vector<std::int32_t>& probed) const
{
    if (disk.driveNumber == kNoDriveNumber) {
        DebugLog() << "Drive number out of range: Skipped." << std::endl;
        return false;
    }
    if (std::find(probed.begin(), probed.end(), disk.driveNumber) != probed.end()) {
        DebugLog() << "Drive #" << disk.driveNumber << " Skipped: probed already." << std::endl;
        return false;
    }
    probed.push_back(disk.driveNumber);
    return true;
}

bool CSSDSmart::IsHeld(std::int32_t driveNumber) const
{
    for (std::size_t i = 0; i < statuses_.size(); ++i) {
        if (states_[i] != DriveState::Replaced && statuses_[i]->DriveNumber() == driveNumber) {
            return true;
        }
    }
    return false;
}

// A drive that no longer answers through its channel may be reached through another one now: a
// drive taken out of its USB enclosure and built in, or put into one, or its enclosure swapped.
// The disk at its number is asked again: for a drive behind a bridge through every channel, for
// one inside the PC, whose own channel has just failed, behind a bridge.
CSSDSmart::Identity CSSDSmart::Identify(std::size_t index, IdentifyTexts& texts)
{
    CSSDStatus& status = *statuses_[index];
    const std::int32_t number = status.DriveNumber();
    if (!ReadIdentity(status, texts, channels_[index])) {
        DriveChannel fresh;
        const bool found = channels_[index].usb ? IdentifyDisk(number, texts, fresh)
                                                : FindUsbChannel(number, bridgeTable_, fresh) &&
                                                      IdentifyThrough(fresh, number, texts);
        if (!found) {
            return Identity::Gone;
        }
        if (!SameDrive(status, texts)) {
            return Identity::Other;
        }
        channels_[index] = fresh;
        status.SetAttachment(fresh.AttachmentText());
        return Identity::Same;
    }
    return SameDrive(status, texts) ? Identity::Same : Identity::Other;
}

void CSSDSmart::Replace(std::size_t index, const IdentifyTexts& newcomer)
{
    const CSSDStatus& old = *statuses_[index];
    DebugLog() << "Drive #" << old.DriveNumber() << " " << old.Model() << " " << old.SerialNumber()
               << " Replaced by " << newcomer.model << " " << newcomer.serialNumber << std::endl;
    states_[index] = DriveState::Replaced;
}

// Who answers at a disk number, and through which channel: an ATA drive through IDENTIFY DEVICE,
// else (with AllSSDs) an NVMe drive through Identify Controller, else a drive behind a USB bridge.
bool CSSDSmart::IdentifyDisk(std::int32_t driveNumber, IdentifyTexts& texts, DriveChannel& channel) const
{
    channel = DriveChannel();
    IdentifySector sector;
    if (IdentifyDevice(driveNumber, &sector, &texts)) {
        return true;
    }
    if (allSSDs_ && ReadNVMeIdentity(driveNumber, texts)) {
        return true;
    }
    return FindUsbChannel(driveNumber, bridgeTable_, channel) && IdentifyThrough(channel, driveNumber, texts);
}

// The identity through a channel: IDENTIFY DEVICE of a SATA drive, Identify Controller of an NVMe
// one (which the drive set keeps only with AllSSDs).
bool CSSDSmart::IdentifyThrough(const DriveChannel& channel, std::int32_t driveNumber, IdentifyTexts& texts) const
{
    if (channel.usb && usb_bridge::IsNVMeProtocol(channel.transport.protocol)) {
        return allSSDs_ && ReadNVMeIdentity(driveNumber, texts, channel);
    }
    IdentifySector sector;
    return ChannelIdentifyDevice(channel, driveNumber, &sector, &texts);
}

// A disk whose number no monitored drive holds: a drive of ours that comes back, or a new one.
void CSSDSmart::ProbeDisk(const DiskInfo& disk)
{
    if (!FindAgain(disk)) {
        InitDrive(disk);
    }
}

// The first drive that is not answering and has the disk's model and serial number takes the
// disk's number: it was moved, or put back after another drive had taken its place.
bool CSSDSmart::FindAgain(const DiskInfo& disk)
{
    IdentifyTexts texts;
    DriveChannel channel;
    if (!IdentifyDisk(disk.driveNumber, texts, channel)) {
        return false;
    }
    for (std::size_t i = 0; i < statuses_.size(); ++i) {
        CSSDStatus& status = *statuses_[i];
        if (states_[i] != DriveState::Answering && SameDrive(status, texts)) {
            DebugLog() << "Drive #" << disk.driveNumber << " Found again: " << status.Model() << " "
                       << status.SerialNumber() << " (Drive #" << status.DriveNumber() << ")" << std::endl;
            status.SetDriveNumber(disk.driveNumber);
            channels_[i] = channel;
            status.SetAttachment(channel.AttachmentText());
            states_[i] = UpdateStatus(status, channel) ? DriveState::Answering : DriveState::Silent;
            return true;
        }
    }
    return false;
}

// The disk at that number as discovery reports it now (its size is the new drive's); the number
// alone when discovery fails or does not list it.
DiskInfo CSSDSmart::FreshDisk(std::int32_t driveNumber)
{
    std::vector<DiskInfo> disks;
    if (RediscoverDisks(disks)) {
        disks_ = disks;
    }
    for (const DiskInfo& disk : disks_) {
        if (disk.driveNumber == driveNumber) {
            return disk;
        }
    }
    DiskInfo disk;
    disk.driveNumber = driveNumber;
    return disk;
}
