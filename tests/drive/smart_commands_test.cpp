/*
 * Checks the bytes and call order of the SMART and IDENTIFY commands against a FakeDeviceIo, which
 * records opens, control calls and closes and answers with prepared sectors and byte counts. The
 * commands take a drive number and no device, so a test declares its fake and sets its answers
 * before the first call. The recorded commands and events, the returned data and the captured
 * debug lines are then compared with fixed expectations. Failure is covered too: short answers, a
 * refused ENABLE, an unopenable drive and null outputs.
 */
#include "drive/smart_commands.h"

#include "tests/support/fake_device_io.h"
#include "tests/support/smart_sector_builder.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// The block as the driver must receive it: cBufferSize (LE), the seven registers, the drive
// number at 12, zeros up to the given length.
Bytes Block(std::size_t length, std::uint32_t bufferSize, Bytes registers, std::uint8_t drive)
{
    Bytes bytes(length, 0);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bufferSize >> (8 * i));
    }
    // Seven registers fill bytes 4 to 10 and byte 11 stays zero. Nothing checks the size, so the
    // length must be at least 13 for the drive number to fit.
    std::copy(registers.begin(), registers.end(), bytes.begin() + 4);
    bytes[12] = drive;
    return bytes;
}

// One command and the exact call it must cause. The plain function pointer is why the wrappers
// below exist: they bring commands with different parameters and results to one signature.
struct SentCase {
    const char* name;
    bool (*send)(int drive);
    int drive;
    std::uint32_t code;
    Bytes input;
    std::uint32_t outLength;
};

bool SendEnable(int drive) { return EnableSmart(drive); }
bool SendRead(int drive)
{
    ata::SENDCMDOUTPARAMS out;
    return ReadSmartData(drive, out);
}
// Only a refusal counts as not sent; what the returned sector holds plays no part here.
bool SendThresholds(int drive)
{
    return ReadSmartThresholds(drive).State() != ThresholdsState::Refused;
}
bool SendIdentify(int drive)
{
    IdentifySector sector;
    return IdentifyDevice(drive, &sector);
}

TEST(SmartCommands, EachCommandSendsExactlyItsBlock)
{
    // Drive 5 appears only in the opened path: the SMART blocks carry drive number 0. IDENTIFY
    // does carry its number, and the device/head register follows its parity, 0xB0 for drive 1 and
    // 0xA0 for drive 2. The output length 528 is the 16 bytes ENABLE also asks for plus a 512-byte
    // sector.
    const SentCase cases[] = {
        {"enable", SendEnable, 5, 0x0007C084, Block(32, 0, {0xD8, 1, 1, 0x4F, 0xC2, 0, 0xB0}, 0), 16},
        {"read data", SendRead, 5, 0x0007C088, Block(33, 512, {0xD0, 1, 1, 0x4F, 0xC2, 0, 0xB0}, 0), 528},
        {"read thresholds", SendThresholds, 5, 0x0007C088, Block(33, 512, {0xD1, 1, 1, 0x4F, 0xC2, 0, 0xB0}, 0), 528},
        {"identify odd", SendIdentify, 1, 0x0007C088, Block(33, 512, {0, 0, 0, 0, 0, 0xB0, 0xEC}, 1), 528},
        {"identify even", SendIdentify, 2, 0x0007C088, Block(33, 512, {0, 0, 0, 0, 0, 0xA0, 0xEC}, 2), 528},
    };
    for (const SentCase& c : cases) {
        // A new fake for each case, so the command list starts empty and the first handle is 101
        // again.
        FakeDeviceIo device;
        EXPECT_TRUE(c.send(c.drive)) << c.name;
        // Stops the test on a wrong count, since the lines below index the first command.
        ASSERT_EQ(device.commands.size(), 1u) << c.name;
        EXPECT_EQ(device.commands[0].code, c.code) << c.name;
        EXPECT_EQ(device.commands[0].input, c.input) << c.name;
        EXPECT_EQ(device.commands[0].outLength, c.outLength) << c.name;
        // One handle for the one call, closed right after it.
        EXPECT_EQ(device.events, (Lines{"open " + std::to_string(c.drive), "control 101", "close 101"})) << c.name;
    }
}

TEST(SmartCommands, DevicePathHasTheNumberInDecimal)
{
    EXPECT_EQ(PhysicalDrivePath(3), L"\\\\.\\PhysicalDrive3");
    EXPECT_EQ(PhysicalDrivePath(12), L"\\\\.\\PhysicalDrive12");
}

TEST(SmartCommands, ReadSmartCopiesTheSectorAndReferencesItsEntries)
{
    FakeDeviceIo device;
    SmartSectorBuilder sector;
    // Two unused slots lie between the entries, so Reference(1) giving id 12 shows that references
    // count used entries, not slots.
    sector.Counter(9, 10000).Skip(2).Counter(12, 7);
    std::memcpy(device.smartSector, sector.Bytes(), ata::kSectorSize);
    SmartData data;
    ASSERT_TRUE(ReadSmart(0, &data));
    EXPECT_EQ(std::memcmp(&data.Sector(), sector.Bytes(), ata::kSectorSize), 0);
    EXPECT_EQ(CountAttributes(data), 2);
    ASSERT_NE(data.Reference(1), nullptr);
    EXPECT_EQ(data.Reference(1)->Id(), 12);
}

// The read counts are the byte counts the fake reports, one for each read in order; the trace is
// the exact debug output, and reads leaves ENABLE out.
struct RetryCase {
    const char* name;
    std::deque<std::uint32_t> readCounts;
    bool enableSucceeds;
    bool succeeds;
    Lines trace;
    int reads;
};

TEST(SmartCommands, ReadSmartRetriesOnceAfterASuccessfulEnable)
{
    const std::string wrong527 = "GetSmartCmdOutParam Failed : dwReturned=527\n";
    // A read is good at 528 bytes, and 527 already fails. In the last case the driver leaves the
    // count alone and the trace must still say 0, so the count has to be zeroed before the call.
    const RetryCase cases[] = {
        {"first read good", {528}, true, true, {}, 1},
        {"second read good", {527, 528}, true, true, {wrong527}, 2},
        {"both reads fail", {527, 0}, true, false,
         {wrong527, "GetSmartCmdOutParam Failed : dwReturned=0\n", "Retry Failed.\n"}, 2},
        {"enable refused", {527}, false, false, {wrong527, "EnableSmart Failed!\n", "Retry Failed.\n"}, 1},
        {"count never written", {FakeDeviceIo::kUntouched, 528}, true, true,
         {"GetSmartCmdOutParam Failed : dwReturned=0\n"}, 2},
    };
    for (const RetryCase& c : cases) {
        FakeDeviceIo device;
        // Byte 2 is the id of the first entry, so a copied sector has exactly one attribute and a
        // zeroed record has none.
        device.smartSector[2] = 9;
        device.readCounts = c.readCounts;
        device.enableSucceeds = c.enableSucceeds;
        ScopedDebugCapture capture;
        SmartData data;
        EXPECT_EQ(ReadSmart(4, &data), c.succeeds) << c.name;
        EXPECT_EQ(capture.Texts(), c.trace) << c.name;
        int reads = 0;
        for (const auto& command : device.commands) {
            reads += command.code == ata::kSmartRcvDriveData;
        }
        EXPECT_EQ(reads, c.reads) << c.name;
        // One ENABLE is added unless the first read was good: 1 + 0 commands for a good first
        // read, 2 + 1 when a second read follows, 1 + 1 when ENABLE is refused.
        EXPECT_EQ(device.commands.size(), static_cast<std::size_t>(c.reads) + (c.reads == 1 && c.succeeds ? 0 : 1))
            << c.name << ": ENABLE only after a failed read";
        EXPECT_EQ(CountAttributes(data), c.succeeds ? 1 : 0) << c.name << ": a failed read leaves the record zeroed";
        // Events come in threes: open, control, close. Cutting the 8 characters of "control "
        // leaves the handle number, which the close must repeat.
        for (std::size_t i = 0; i + 2 < device.events.size(); i += 3) {
            const std::string handle = device.events[i + 1].substr(8);
            EXPECT_EQ(device.events[i + 2], "close " + handle) << c.name << ": each command closes its own handle";
        }
        EXPECT_EQ(device.events.size(), 3 * device.commands.size()) << c.name;
    }
}

TEST(SmartCommands, ReadDataSucceedsOnTheCountAloneWhateverTheDriverSays)
{
    FakeDeviceIo device;
    // The control call reports failure while the byte count is still full, and the count decides.
    device.controlResult = false;
    ata::SENDCMDOUTPARAMS out;
    EXPECT_TRUE(ReadSmartData(0, out));
}

TEST(SmartCommands, ADriveThatCannotBeOpenedFailsEveryCommand)
{
    FakeDeviceIo device;
    device.openFails = true;
    ScopedDebugCapture capture;
    SmartData data;
    EXPECT_FALSE(ReadSmart(2, &data));
    // ENABLE fails silently, so there is no second read.
    EXPECT_EQ(capture.Texts(), (Lines{"GetIoCtrlHandle Failed!\n", "Retry Failed.\n"}));
    // Empties the capture so that the check below sees only what IDENTIFY writes, which must be
    // nothing.
    capture.Clear();
    IdentifySector sector;
    EXPECT_FALSE(IdentifyDevice(2, &sector));
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_TRUE(device.commands.empty());
}

TEST(SmartCommands, MissingOutputsFail)
{
    FakeDeviceIo device;
    EXPECT_FALSE(ReadSmart(0, nullptr));
    EXPECT_FALSE(IdentifyDevice(0, nullptr));
    EXPECT_TRUE(device.commands.empty());
}

// Writes text as ATA identify data holds it, with the two characters of each 16-bit word swapped:
// "OCZ-" is stored as "CO-Z". The length must be even, because the last character of an odd text
// would land one byte past its end.
void PutAtaText(std::uint8_t* sector, std::size_t offset, const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        sector[offset + (i ^ 1)] = static_cast<std::uint8_t>(text[i]);
    }
}

TEST(SmartCommands, IdentifyGivesTheThreeTextsAndKeepsTheCutFields)
{
    FakeDeviceIo device;
    PutAtaText(device.identifySector, 54, "OCZ-VERTEX                              ");
    PutAtaText(device.identifySector, 46, "1.30    ");
    // The leading spaces check that the serial number is trimmed in front as well as at the end.
    PutAtaText(device.identifySector, 20, "  ABCD1234EFGH5678XY");
    IdentifySector sector;
    IdentifyTexts texts;
    ASSERT_TRUE(IdentifyDevice(0, &sector, &texts));
    EXPECT_EQ(texts.model, "OCZ-VERTEX");
    EXPECT_EQ(texts.firmwareVersion, "1.30");
    EXPECT_EQ(texts.serialNumber, "ABCD1234EFGH5678XY");
    // The caller's sector is changed as well: the model is in reading order and ends in a zero
    // byte after its 10 characters. The explicit length 11 brings that zero into the comparison.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sector.data() + 54), 11), std::string("OCZ-VERTEX\0", 11));
}

TEST(SmartCommands, IdentifyWithAShortAnswerFailsSilentlyAndLeavesNothing)
{
    FakeDeviceIo device;
    std::memset(device.identifySector, 'A', sizeof device.identifySector);
    device.identifyCount = 527;
    IdentifySector sector;
    // Old contents in both outputs show that a failed call clears them, rather than leaving them
    // as they were or passing on the fake's 'A' bytes.
    sector.fill(0x55);
    IdentifyTexts texts{"old", "old", "old"};
    ScopedDebugCapture capture;
    EXPECT_FALSE(IdentifyDevice(1, &sector, &texts));
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(sector, IdentifySector{});
    EXPECT_EQ(texts.model + texts.firmwareVersion + texts.serialNumber, "");
}

}  // namespace
