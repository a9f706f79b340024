#include "drive/drive_channel.h"

#include "drive/device_io.h"
#include "drive/nvme_commands.h"
#include "drive/smart_commands.h"

std::string DriveChannel::AttachmentText() const
{
    return usb ? usb_bridge::AttachmentText(transport) : std::string();
}

bool FindUsbChannel(std::int32_t driveNumber, const UsbBridgeTable& table, DriveChannel& channel)
{
    usb_bridge::Transport transport;
    if (!usb_bridge::ProbeUsbDisk(DeviceIo(), driveNumber, table, transport)) {
        return false;
    }
    channel.usb = true;
    channel.transport = transport;
    return true;
}

bool ChannelIdentifyDevice(const DriveChannel& channel, std::int32_t driveNumber, IdentifySector* sector,
                           IdentifyTexts* texts)
{
    if (!channel.usb) {
        return IdentifyDevice(driveNumber, sector, texts);
    }
    if (sector == nullptr) {
        return false;
    }
    if (texts != nullptr) {
        *texts = IdentifyTexts();
    }
    if (!usb_bridge::ReadBridgeIdentify(DeviceIo(), driveNumber, channel.transport, *sector)) {
        return false;
    }
    if (texts != nullptr) {
        *texts = ExtractIdentifyTexts(*sector);
    }
    return true;
}

bool ChannelReadSmart(const DriveChannel& channel, std::int32_t driveNumber, SmartData* data)
{
    if (!channel.usb) {
        return ReadSmart(driveNumber, data);
    }
    return data != nullptr && usb_bridge::ReadBridgeSmartData(DeviceIo(), driveNumber, channel.transport, *data);
}

SmartThresholds ChannelReadThresholds(const DriveChannel& channel, std::int32_t driveNumber)
{
    return channel.usb ? usb_bridge::ReadBridgeThresholds(DeviceIo(), driveNumber, channel.transport)
                       : ReadSmartThresholds(driveNumber);
}

bool ChannelReadNVMeIdentify(const DriveChannel& channel, std::int32_t driveNumber, std::vector<std::uint8_t>& identify)
{
    return channel.usb ? usb_bridge::ReadBridgeNVMeIdentify(DeviceIo(), driveNumber, channel.transport, identify)
                       : ReadNVMeIdentify(driveNumber, identify);
}

bool ChannelReadNVMeHealthLog(const DriveChannel& channel, std::int32_t driveNumber, std::vector<std::uint8_t>& log)
{
    return channel.usb ? usb_bridge::ReadBridgeNVMeHealthLog(DeviceIo(), driveNumber, channel.transport, log)
                       : ReadNVMeHealthLog(driveNumber, log);
}
