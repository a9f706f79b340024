/*
 * Carries out the reads of a drive behind a USB bridge. ProbeUsbDisk looks up the bridge by its
 * ids, ProbeBridge settles on a Transport, and the ReadBridge functions take that Transport for
 * the later reads. SAT reads go through ReadSatSector and vendor reads through ReadNVMe; both end
 * in OpenDrive::Send. The low-level helpers return the reason of a failure as text, and their
 * callers trace it, so a caller further up must not trace it again. Identify answers are also
 * checked for plausibility, since success from the bridge does not prove a drive behind it.
 */
#include "drive/usb_bridge_read.h"

#include "drive/nvme_query.h"
#include "util/debug_log.h"

#include <cstring>

namespace usb_bridge {

namespace {

constexpr std::size_t kAtaModelOffset = kIdentifyModelOffset;
constexpr std::size_t kAtaModelLength = kIdentifyModelLength;
// The model number of Identify Controller fills bytes 24 to 63.
constexpr std::size_t kNVMeModelOffset = 24;
constexpr std::size_t kNVMeModelLength = 40;
constexpr std::uint8_t kIdentifySignature = 0xA5;

// One open drive of the seam for the calls of one read.
class OpenDrive {
public:
    // A negative number is never passed to Open, as the cast would turn it into a huge drive
    // number; it counts as a drive that cannot be opened.
    OpenDrive(IDeviceIo& device, std::int32_t driveNumber)
        : device_(device),
          handle_(driveNumber < 0 ? kInvalidDevice : device.Open(static_cast<unsigned long>(driveNumber)))
    {
    }
    ~OpenDrive()
    {
        if (handle_ != kInvalidDevice) {
            device_.Close(handle_);
        }
    }
    // A copy would close the same handle a second time.
    OpenDrive(const OpenDrive&) = delete;
    OpenDrive& operator=(const OpenDrive&) = delete;

    bool IsOpen() const { return handle_ != kInvalidDevice; }

    // One pass-through call; the answer's data, when whole, lies at scsi::kDataOffset of buffer.
    scsi::Outcome Send(const scsi::Command& command, std::vector<std::uint8_t>& buffer)
    {
        // Replaces the whole buffer, so an answer from an earlier call must be copied out before
        // the next Send.
        buffer = scsi::MakePassThrough(command);
        std::uint32_t returned = 0;
        const auto length = static_cast<std::uint32_t>(buffer.size());
        // The same buffer is input and output: the request goes out in it and the answer comes
        // back over it.
        const bool called =
            device_.Control(handle_, scsi::kPassThrough, buffer.data(), length, buffer.data(), length, &returned);
        return scsi::ReadAnswer(command, buffer, called, returned);
    }

private:
    IDeviceIo& device_;
    DeviceHandle handle_;
};

const char* SatFormName(SatForm form)
{
    return form == SatForm::Cdb16 ? "SAT 16" : "SAT 12";
}

void Trace(std::int32_t driveNumber, const std::string& what, const std::string& why)
{
    DebugLog() << "USB bridge #" << driveNumber << " " << what << ": " << why << std::endl;
}

// A zero byte is refused like any other control character, so a zeroed answer fails, and so does a
// field of blanks alone. Only the range of each byte counts, not the order, so ATA text with its
// byte pairs swapped can be tested as it stands.
bool PrintableText(const std::uint8_t* text, std::size_t length)
{
    bool anyCharacter = false;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < 0x20 || text[i] > 0x7E) {
            return false;
        }
        anyCharacter = anyCharacter || text[i] != ' ';
    }
    return anyCharacter;
}

bool ReadSatSector(IDeviceIo& device, std::int32_t driveNumber, SatForm form, AtaRead read,
                   std::uint8_t (&sector)[ata::kSectorSize])
{
    const std::string what = std::string(AtaReadName(read)) + " (" + SatFormName(form) + ")";
    OpenDrive drive(device, driveNumber);
    if (!drive.IsOpen()) {
        Trace(driveNumber, what, "the drive cannot be opened");
        return false;
    }
    std::vector<std::uint8_t> buffer;
    const scsi::Command command = MakeSatCommand(form, read);
    const scsi::Outcome outcome = drive.Send(command, buffer);
    if (!outcome.ok) {
        Trace(driveNumber, what, outcome.failure);
        return false;
    }
    // sector is a reference to an array, so sizeof is the full 512 bytes, not the size of a
    // pointer. A failed read returns earlier and leaves it unwritten.
    std::memcpy(sector, buffer.data() + scsi::kDataOffset, sizeof sector);
    return true;
}

// Sets data only on success and why only on failure, which lets callers pass their own output
// straight through.
bool ReadOneCdb(OpenDrive& drive, const scsi::Command& command, std::vector<std::uint8_t>& data, std::string& why)
{
    std::vector<std::uint8_t> buffer;
    const scsi::Outcome outcome = drive.Send(command, buffer);
    if (!outcome.ok) {
        why = outcome.failure;
        return false;
    }
    data.assign(buffer.begin() + scsi::kDataOffset, buffer.begin() + scsi::kDataOffset + command.dataLength);
    return true;
}

// The three phases on one handle: the command block out, the data in, the completion in.
bool ReadJMicron(OpenDrive& drive, const NVMeAdminCommand& admin, std::vector<std::uint8_t>& data, std::string& why)
{
    // Must stay alive through the Send below, because the command only points at these bytes.
    const JMicronBlock block = MakeJMicronCommandBlock(admin);
    std::vector<std::uint8_t> buffer;
    scsi::Outcome outcome = drive.Send(MakeJMicronPhase(JMicronPhase::Command, kJMicronBlockSize, block.data()), buffer);
    if (!outcome.ok) {
        why = "command phase: " + outcome.failure;
        return false;
    }
    // The data is held back here until the response phase confirms it, so a failed completion
    // leaves the caller's data as it was.
    std::vector<std::uint8_t> answer;
    if (!ReadOneCdb(drive, MakeJMicronPhase(JMicronPhase::DataIn, admin.dataLength), answer, why)) {
        why = "data phase: " + why;
        return false;
    }
    std::vector<std::uint8_t> response;
    if (!ReadOneCdb(drive, MakeJMicronPhase(JMicronPhase::Response, kJMicronBlockSize), response, why)) {
        why = "response phase: " + why;
        return false;
    }
    if (!JMicronCompleted(response.data(), response.size())) {
        why = "response phase: no signature or a failed completion";
        return false;
    }
    data = std::move(answer);
    return true;
}

bool ReadNVMe(IDeviceIo& device, std::int32_t driveNumber, Protocol protocol, NVMeRead read,
              std::vector<std::uint8_t>& data)
{
    const std::string what = std::string(NVMeReadName(read)) + " (" + ProtocolName(protocol) + ")";
    // Refused before the drive is opened, so no vendor command reaches a SAT bridge.
    if (!IsNVMeProtocol(protocol)) {
        Trace(driveNumber, what, "not an NVMe bridge");
        return false;
    }
    OpenDrive drive(device, driveNumber);
    if (!drive.IsOpen()) {
        Trace(driveNumber, what, "the drive cannot be opened");
        return false;
    }
    const NVMeAdminCommand admin = MakeNVMeCommand(read);
    std::string why;
    bool ok = false;
    switch (protocol) {
    case Protocol::ASMedia:
        ok = ReadOneCdb(drive, MakeASMediaCommand(admin), data, why);
        break;
    case Protocol::Realtek:
        ok = ReadOneCdb(drive, MakeRealtekCommand(admin), data, why);
        break;
    case Protocol::JMicron:
        ok = ReadJMicron(drive, admin, data, why);
        break;
    // Already turned away above; listed so that the switch covers the whole enumeration.
    case Protocol::Sat:
        break;
    }
    if (!ok) {
        Trace(driveNumber, what, why);
    }
    return ok;
}

// Callers put this first in an || chain, so with the wrong kind of bridge the read is skipped and
// the drive is not even opened.
bool IsSat(std::int32_t driveNumber, const Transport& transport, const char* what)
{
    if (transport.protocol != Protocol::Sat) {
        Trace(driveNumber, what, "not a SATA bridge");
        return false;
    }
    return true;
}

}  // namespace

std::string AttachmentText(const Transport& transport)
{
    switch (transport.protocol) {
    case Protocol::Sat:
        return "USB, SAT bridge";
    case Protocol::ASMedia:
        return "USB, ASMedia NVMe bridge";
    case Protocol::Realtek:
        return "USB, Realtek NVMe bridge";
    case Protocol::JMicron:
        break;
    }
    return "USB, JMicron NVMe bridge";
}

bool PlausibleAtaIdentify(const std::uint8_t* sector)
{
    if (!PrintableText(sector + kAtaModelOffset, kAtaModelLength)) {
        return false;
    }
    // Byte 510 is the low byte of word 255; the checksum is the byte after it.
    if (sector[ata::kSectorSize - 2] != kIdentifySignature) {
        return true;  // a drive without the signature: there is no checksum to check
    }
    // All 512 bytes, signature and checksum included, must add up to 0 modulo 256. If the first
    // 511 sum to 0x1234, the last has to be 0xCC, as 0x34 + 0xCC = 0x100.
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < ata::kSectorSize; ++i) {
        sum = static_cast<std::uint8_t>(sum + sector[i]);
    }
    return sum == 0;
}

bool PlausibleNVMeIdentify(const std::uint8_t* identify)
{
    return PrintableText(identify + kNVMeModelOffset, kNVMeModelLength);
}

bool ProbeBridge(IDeviceIo& device, std::int32_t driveNumber, const UsbBridgeEntry* listed, Transport& found)
{
    // An implausible answer counts as no answer and the next form is tried. The form that succeeds
    // is stored in found, since the later SAT reads must use it too.
    for (const SatForm form : {SatForm::Cdb16, SatForm::Cdb12}) {
        std::uint8_t sector[ata::kSectorSize];
        if (!ReadSatSector(device, driveNumber, form, AtaRead::IdentifyDevice, sector)) {
            continue;
        }
        if (PlausibleAtaIdentify(sector)) {
            found = Transport{Protocol::Sat, form};
            return true;
        }
        Trace(driveNumber, std::string("IDENTIFY DEVICE (") + SatFormName(form) + ")", "no drive's sector: garbage");
    }
    // From here on the table alone decides; a vendor protocol is never tried on a guess.
    if (listed == nullptr) {
        Trace(driveNumber, "probe", "unknown bridge, no SATA drive answers: not read");
        return false;
    }
    if (!IsNVMeProtocol(listed->protocol)) {
        Trace(driveNumber, "probe", "SAT bridge, no SATA drive answers: not read");
        return false;
    }
    std::vector<std::uint8_t> identify;
    // No trace here, as ReadNVMe has already written one.
    if (!ReadNVMe(device, driveNumber, listed->protocol, NVMeRead::IdentifyController, identify)) {
        return false;
    }
    if (!PlausibleNVMeIdentify(identify.data())) {
        Trace(driveNumber, std::string("NVMe Identify (") + ProtocolName(listed->protocol) + ")",
              "no controller's data: garbage");
        return false;
    }
    // The form is only a filler here: the SAT reads check the protocol with IsSat before they use
    // it.
    found = Transport{listed->protocol, SatForm::Cdb16};
    return true;
}

bool ProbeUsbDisk(IDeviceIo& device, std::int32_t driveNumber, const UsbBridgeTable& table, Transport& found)
{
    UsbIds ids;
    if (!ReadUsbIds(driveNumber, ids)) {
        return false;
    }
    // Null is no failure: ProbeBridge still tries SAT. Otherwise this points into the table, which
    // must stay unchanged until the probe ends.
    const UsbBridgeEntry* listed = table.Find(ids);
    DebugLog() << "USB bridge #" << driveNumber << " " << UsbIdsText(ids) << ": "
               << (listed != nullptr ? std::string(ProtocolName(listed->protocol)) + " (" + listed->provenance + ")"
                                     : std::string("not in UsbBridges.dat"))
               << std::endl;
    if (!ProbeBridge(device, driveNumber, listed, found)) {
        return false;
    }
    DebugLog() << "USB bridge #" << driveNumber << " read as " << AttachmentText(found) << std::endl;
    return true;
}

bool ReadBridgeIdentify(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                        IdentifySector& sector)
{
    // Cleared before anything can fail, so after false the caller holds zeros and not the sector
    // of an earlier read.
    sector.fill(0);
    std::uint8_t read[ata::kSectorSize];
    if (!IsSat(driveNumber, transport, "IDENTIFY DEVICE") ||
        !ReadSatSector(device, driveNumber, transport.satForm, AtaRead::IdentifyDevice, read)) {
        return false;
    }
    // The probe judged another answer, so this one is tested anew before it is handed on.
    if (!PlausibleAtaIdentify(read)) {
        Trace(driveNumber, "IDENTIFY DEVICE", "no drive's sector: garbage");
        return false;
    }
    std::memcpy(sector.data(), read, sector.size());
    return true;
}

bool ReadBridgeSmartData(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport, SmartData& data)
{
    // As with the IDENTIFY sector, a failed read leaves nothing of an earlier one behind.
    data.Clear();
    std::uint8_t sector[ata::kSectorSize];
    if (!IsSat(driveNumber, transport, "SMART READ DATA") ||
        !ReadSatSector(device, driveNumber, transport.satForm, AtaRead::SmartReadData, sector)) {
        return false;
    }
    data.Assign(sector);
    return true;
}

SmartThresholds ReadBridgeThresholds(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport)
{
    // A bridge of the wrong kind and a failed command both return this object, so the caller sees
    // Refused for either.
    SmartThresholds refused;
    refused.SetState(ThresholdsState::Refused);
    std::uint8_t sector[ata::kSectorSize];
    if (!IsSat(driveNumber, transport, "SMART READ THRESHOLDS") ||
        !ReadSatSector(device, driveNumber, transport.satForm, AtaRead::SmartReadThresholds, sector)) {
        return refused;
    }
    return DecodeSmartThresholds(sector, sizeof sector);
}

bool ReadBridgeNVMeIdentify(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                            std::vector<std::uint8_t>& identify)
{
    // A separate buffer keeps identify unchanged until the answer has passed the check; unlike
    // ReadBridgeIdentify, a failure does not clear the output.
    std::vector<std::uint8_t> read;
    if (!ReadNVMe(device, driveNumber, transport.protocol, NVMeRead::IdentifyController, read)) {
        return false;
    }
    if (!PlausibleNVMeIdentify(read.data())) {
        Trace(driveNumber, "NVMe Identify", "no controller's data: garbage");
        return false;
    }
    identify = std::move(read);
    return true;
}

bool ReadBridgeNVMeHealthLog(IDeviceIo& device, std::int32_t driveNumber, const Transport& transport,
                             std::vector<std::uint8_t>& log)
{
    // On false, log keeps its former content. A SAT transport is turned away and traced inside
    // ReadNVMe.
    return ReadNVMe(device, driveNumber, transport.protocol, NVMeRead::HealthLog, log);
}

}  // namespace usb_bridge
