#pragma once
// A simulated drive as its description file tells it: the disk that discovery reports, the
// IDENTIFY and S.M.A.R.T. sectors it answers with, how its attribute table changes from one
// READ DATA to the next, the faults it plays and its cache states. The format is documented in
// sim/README.md.
#include "drive/attribute_fields.h"
#include "drive/disk_info.h"
#include "drive/nvme_health.h"
#include "drive/simulation/simulated_sectors.h"
#include "drive/usb_bridge_commands.h"
#include "drive/usb_ids.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Which READ DATA commands a line applies to, counted from 1 per drive: first, first + step, ...
// up to last (0: no end).
struct ReadSpan {
    std::uint32_t first = 1;
    std::uint32_t last = 0;
    std::uint32_t step = 1;

    bool Contains(std::uint32_t read) const;
};

enum class ChangeOperation { Set, Add, Subtract };

// One script line: on the reads of its span, change one field of one attribute entry.
struct AttributeChange {
    ReadSpan reads;
    ChangeOperation operation = ChangeOperation::Set;
    std::size_t slot = 0;  // the table entry: the first one with the line's id
    const AttributeField* field = nullptr;
    std::uint64_t number = 0;           // number fields
    std::vector<std::uint8_t> bytes;    // byte and digit fields
};

struct ShortRead {
    ReadSpan reads;
    std::uint32_t bytes = 0;  // the byte count answered instead of 528
};

struct DriveFaults {
    bool openFails = false;
    bool enableFails = false;
    bool identifyFails = false;
    std::vector<ReadSpan> failedReads;
    std::vector<ShortRead> shortReads;
    std::uint32_t stopsAnsweringFrom = 0;  // from this READ DATA on nothing answers; 0: never
    bool cacheInformationShort = false;    // the cache information comes back 20 bytes long
    bool cacheSetRefused = false;
    std::uint32_t thresholdBytes = 528;    // the byte count a READ THRESHOLDS answers with
};

// One field of the NVMe health log page as the description names it; the 16-byte counters take
// 64-bit values here.
using NVMeHealthField = nvme::HealthFieldLayout;

// nullptr for an unknown name.
const NVMeHealthField* FindNVMeHealthField(const std::string& name);
// The largest value a description gives the field.
std::uint64_t NVMeFieldMaximum(const NVMeHealthField& field);
std::uint64_t ReadNVMeField(const std::uint8_t* page, const NVMeHealthField& field);
void WriteNVMeField(std::uint8_t* page, const NVMeHealthField& field, std::uint64_t value);

// One script line for an NVMe drive: on the health log reads of its span, change one field.
struct NVMeChange {
    ReadSpan reads;
    ChangeOperation operation = ChangeOperation::Set;
    const NVMeHealthField* field = nullptr;
    std::uint64_t number = 0;
};

// An NVMe drive answers the protocol-specific property query instead of the ATA commands.
struct NVMeDescription {
    bool present = false;
    std::array<std::uint8_t, 4096> identify{};  // the Identify Controller data structure
    std::array<std::uint8_t, 512> health{};     // the SMART / Health Information log page
    std::vector<NVMeChange> script;
};

// A drive behind a USB bridge answers only SCSI pass-through, with its protocol's commands.
struct UsbDescription {
    bool present = false;
    UsbIds ids;
    bool speaks = false;  // false: protocol none, every command is refused
    usb_bridge::Protocol protocol = usb_bridge::Protocol::Sat;
    bool takesSat16 = true;  // a SAT bridge: which ATA PASS-THROUGH forms it takes
    bool takesSat12 = true;
};

// What the storage driver's standard property queries answer: by default an SSD (no seek
// penalty) that takes TRIM.
struct StorageDescription {
    bool seekPenalty = false;
    bool trim = true;
};

struct DriveDescription {
    std::string source;  // the file name, for messages
    DiskInfo disk;
    DriveSector identify{};
    bool identifyChecksum = true;  // word 255 holds the ATA signature and checksum
    DriveSector smart{};
    bool smartChecksum = true;     // byte 511 is kept as the data structure checksum
    std::vector<AttributeChange> script;
    bool hasThresholds = false;    // without a [thresholds] section READ THRESHOLDS is refused
    DriveSector thresholds{};
    DriveFaults faults;
    CacheInformation cache{};
    NVMeDescription nvme;
    UsbDescription usb;
    StorageDescription storage;
};

// Parses one description. On failure error says "source:line: what is wrong" and drive is
// unspecified. Any text is accepted as input.
bool ParseDriveDescription(const std::string& text, const std::string& source, DriveDescription& drive,
                           std::string& error);

// The largest description file read.
constexpr std::size_t kMaximumDescriptionSize = 1 << 20;

// Reads and parses one file.
bool LoadDriveDescription(const std::wstring& path, DriveDescription& drive, std::string& error);
