#pragma once
// How one drive is reached, below the families: inside the PC through the disk driver's
// S.M.A.R.T. control codes or the NVMe storage query, or behind a USB bridge through SCSI
// pass-through. The reading code keeps one channel per drive and asks it for the bytes every
// family decodes (the IDENTIFY sector, the S.M.A.R.T. data and thresholds; Identify Controller
// and the health log page); a family never knows which channel it came through.
#include "drive/identify_data.h"
#include "drive/smart_data.h"
#include "drive/smart_thresholds.h"
#include "drive/usb_bridge_read.h"

#include <cstdint>
#include <string>
#include <vector>

struct DriveChannel {
    bool usb = false;                 // false: the drive inside the PC
    usb_bridge::Transport transport;  // for usb

    // "" inside the PC; "USB, ASMedia NVMe bridge" and the like behind a bridge.
    std::string AttachmentText() const;
};

// The channel of a disk that answers none of the channels inside the PC: behind a USB bridge
// when it hangs from one and a drive answers there (see ProbeUsbDisk). False otherwise.
bool FindUsbChannel(std::int32_t driveNumber, const UsbBridgeTable& table, DriveChannel& channel);

// The reads, each as its counterpart inside the PC does it (smart_commands.h, nvme_commands.h):
// IDENTIFY DEVICE with its texts, READ DATA, READ THRESHOLDS; Identify Controller, the health log.
bool ChannelIdentifyDevice(const DriveChannel& channel, std::int32_t driveNumber, IdentifySector* sector,
                           IdentifyTexts* texts = nullptr);
bool ChannelReadSmart(const DriveChannel& channel, std::int32_t driveNumber, SmartData* data);
SmartThresholds ChannelReadThresholds(const DriveChannel& channel, std::int32_t driveNumber);
bool ChannelReadNVMeIdentify(const DriveChannel& channel, std::int32_t driveNumber, std::vector<std::uint8_t>& identify);
bool ChannelReadNVMeHealthLog(const DriveChannel& channel, std::int32_t driveNumber, std::vector<std::uint8_t>& log);
