#pragma once
// Reading a drive behind a USB bridge through SCSI pass-through: the probe that finds how the
// drive is reached, and the reads of each family's bytes (the IDENTIFY sector, the S.M.A.R.T.
// data and threshold sectors through SAT; Identify Controller and the health log page through an
// NVMe bridge's protocol), handed back as the decoders take them. Every call opens the drive,
// makes its calls and closes it; every failure is false and one trace line.
#include "drive/device_io.h"
#include "drive/identify_data.h"
#include "drive/smart_data.h"
#include "drive/smart_thresholds.h"
#include "drive/usb_bridge_commands.h"
#include "drive/usb_bridge_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace usb_bridge {

// How a drive behind a bridge is read, as the probe found it.
struct Transport {
    Protocol protocol = Protocol::Sat;
    SatForm satForm = SatForm::Cdb16;  // for Sat
};

// How the drive is attached, for titles and reports: "USB, SAT bridge", "USB, ASMedia NVMe
// bridge", "USB, Realtek NVMe bridge", "USB, JMicron NVMe bridge".
std::string AttachmentText(const Transport& transport);

// Finds how the drive at driveNumber is read: IDENTIFY DEVICE through SAT (16, then 12), which
// every bridge may be asked; when no SATA drive answers and listed names an NVMe protocol, that
// protocol's Identify Controller. listed is the bridge's line of the table, nullptr for an unknown
// bridge, which is then asked nothing else.
bool ProbeBridge(IDeviceIo& device, std::int32_t driveNumber, const UsbBridgeEntry* listed, Transport& found);

// The whole probe of a disk: its USB ids (usb_ids.h), its bridge's line of table, then
// ProbeBridge. False when the disk hangs from no USB device (no trace line: most disks do not)
// or when no drive answers behind the bridge.
bool ProbeUsbDisk(IDeviceIo& device, std::int32_t driveNumber, const UsbBridgeTable& table, Transport& found);

// Through SAT (transport.protocol Sat): the 512-byte sectors.
bool ReadBridgeIdentify(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                        IdentifySector& sector);
bool ReadBridgeSmartData(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                         SmartData& data);
// Refused (a failed command) or the decoded sector, as for an internal drive.
SmartThresholds ReadBridgeThresholds(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport);

// Through an NVMe bridge's protocol: Identify Controller (4096 bytes) and the SMART / Health
// Information log page (512 bytes).
bool ReadBridgeNVMeIdentify(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                            std::vector<std::uint8_t>& identify);
bool ReadBridgeNVMeHealthLog(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                             std::vector<std::uint8_t>& log);

// Whether an answer can be a drive's at all: a bridge with nothing behind it, or one that does
// not understand the command, may still answer GOOD with zeros or junk. An IDENTIFY sector needs
// a model of printable ASCII that is not all blanks and, where word 255 carries the signature
// A5, a checksum that adds up; Identify Controller the same of its model number.
bool PlausibleAtaIdentify(const std::uint8_t* sector);
bool PlausibleNVMeIdentify(const std::uint8_t* identify);

}  // namespace usb_bridge
