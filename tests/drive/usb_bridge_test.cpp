// The USB bridge transport without a drive: the CDBs against the bridge tables byte for byte, the
// pass-through buffer and the reading of its answers, the bridge table file and the USB ids.
#include "drive/scsi_pass_through.h"
#include "drive/usb_bridge_commands.h"
#include "drive/usb_bridge_read.h"
#include "drive/usb_bridge_table.h"
#include "drive/usb_ids.h"
#include "util/debug_capture.h"
#include "util/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

using namespace usb_bridge;
using Bytes = std::vector<std::uint8_t>;

// Cutting at cdbLength makes the comparison check the length as well as the bytes: a 12-byte CDB
// never equals a 16-byte row.
Bytes CdbOf(const scsi::Command& command)
{
    return Bytes(command.cdb, command.cdb + command.cdbLength);
}

// Every row written out from the bridge tables, not from the builders.
struct CdbCase {
    const char* what;
    scsi::Command command;
    Bytes cdb;
    std::uint8_t direction;
    std::uint32_t dataLength;
};

// Zero-filled payload for the JMicron command-phase row. At namespace scope its address stays
// valid after CdbCases() has returned the commands built with it.
const JMicronBlock kBlock{};

// Builds each command with the code under test and sets beside it literal bytes, direction and
// length. Keep the literals typed out: deriving them from the same helpers would let a mistake
// agree with itself.
std::vector<CdbCase> CdbCases()
{
    // The ASMedia and Realtek rows wrap these same two admin commands, so a difference between
    // those rows comes from the bridge's own CDB layout.
    const NVMeAdminCommand identify = MakeNVMeCommand(NVMeRead::IdentifyController);
    const NVMeAdminCommand log = MakeNVMeCommand(NVMeRead::HealthLog);
    const std::uint8_t in = scsi::kDataIn;
    // The layouts differ mostly in where a value sits. SAT 16 has the ATA command at byte 14, SAT
    // 12 at byte 9. Realtek carries the length low byte first in bytes 1 and 2 (00 10 is 4096),
    // JMicron high byte first in bytes 3 to 5 (00 10 00 is 4096). In the ASMedia health log, 0x7F
    // at byte 7 is the dword count less one: 512 / 4 - 1 = 127.
    return {
        {"SAT 16 SMART READ DATA", MakeSatCommand(SatForm::Cdb16, AtaRead::SmartReadData),
         {0x85, 0x08, 0x0E, 0, 0xD0, 0, 1, 0, 0, 0, 0x4F, 0, 0xC2, 0, 0xB0, 0}, in, 512},
        {"SAT 16 IDENTIFY DEVICE", MakeSatCommand(SatForm::Cdb16, AtaRead::IdentifyDevice),
         {0x85, 0x08, 0x0E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xEC, 0}, in, 512},
        {"SAT 16 SMART READ THRESHOLDS", MakeSatCommand(SatForm::Cdb16, AtaRead::SmartReadThresholds),
         {0x85, 0x08, 0x0E, 0, 0xD1, 0, 1, 0, 0, 0, 0x4F, 0, 0xC2, 0, 0xB0, 0}, in, 512},
        {"SAT 12 SMART READ DATA", MakeSatCommand(SatForm::Cdb12, AtaRead::SmartReadData),
         {0xA1, 0x08, 0x0E, 0xD0, 1, 0, 0x4F, 0xC2, 0, 0xB0, 0, 0}, in, 512},
        {"SAT 12 IDENTIFY DEVICE", MakeSatCommand(SatForm::Cdb12, AtaRead::IdentifyDevice),
         {0xA1, 0x08, 0x0E, 0, 1, 0, 0, 0, 0, 0xEC, 0, 0}, in, 512},
        {"SAT 12 SMART READ THRESHOLDS", MakeSatCommand(SatForm::Cdb12, AtaRead::SmartReadThresholds),
         {0xA1, 0x08, 0x0E, 0xD1, 1, 0, 0x4F, 0xC2, 0, 0xB0, 0, 0}, in, 512},
        {"ASMedia Identify Controller", MakeASMediaCommand(identify),
         {0xE6, 0x06, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, in, 4096},
        {"ASMedia health log", MakeASMediaCommand(log),
         {0xE6, 0x02, 0, 0x02, 0, 0, 0x00, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0}, in, 512},
        {"Realtek Identify Controller", MakeRealtekCommand(identify),
         {0xE4, 0x00, 0x10, 0x06, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, in, 4096},
        {"Realtek health log", MakeRealtekCommand(log),
         {0xE4, 0x00, 0x02, 0x02, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, in, 512},
        {"JMicron command phase", MakeJMicronPhase(JMicronPhase::Command, 512, kBlock.data()),
         {0xA1, 0x80, 0, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0}, scsi::kDataOut, 512},
        {"JMicron data phase, Identify", MakeJMicronPhase(JMicronPhase::DataIn, 4096),
         {0xA1, 0x82, 0, 0x00, 0x10, 0x00, 0, 0, 0, 0, 0, 0}, in, 4096},
        {"JMicron data phase, health log", MakeJMicronPhase(JMicronPhase::DataIn, 512),
         {0xA1, 0x82, 0, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0}, in, 512},
        {"JMicron response phase", MakeJMicronPhase(JMicronPhase::Response, 512),
         {0xA1, 0x8F, 0, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0}, in, 512},
    };
}

TEST(UsbBridgeCommands, EveryCdbIsTheTablesByteForByte)
{
    for (const CdbCase& c : CdbCases()) {
        EXPECT_EQ(CdbOf(c.command), c.cdb) << c.what;
        EXPECT_EQ(c.command.direction, c.direction) << c.what;
        EXPECT_EQ(c.command.dataLength, c.dataLength) << c.what;
        // The CDB field of the header is 16 bytes; a shorter CDB leaves the rest 0.
        for (std::size_t i = c.command.cdbLength; i < 16; ++i) {
            // Goes past cdbLength on purpose, since CdbOf() cuts these bytes off and the
            // comparison above can't see them. For a 12-byte CDB it checks bytes 12 to 15.
            EXPECT_EQ(c.command.cdb[i], 0) << c.what << " byte " << i;
        }
    }
}

// Reads a 32-bit word, low byte first: 02 00 7F 00 gives 0x007F0002. The top byte is cast before
// its shift because a promoted int would run into its sign bit for values such as 0xFF; the lower
// three bytes fit in an int.
std::uint32_t Word(const JMicronBlock& block, std::size_t word)
{
    return block[4 * word] | (block[4 * word + 1] << 8) | (block[4 * word + 2] << 16) |
           (static_cast<std::uint32_t>(block[4 * word + 3]) << 24);
}

TEST(UsbBridgeCommands, JMicronCommandBlocksCarryTheAdminCommand)
{
    struct Case {
        NVMeRead read;
        std::uint32_t opcode, nsid, cdw10;
    };
    // For the health log, cdw10 0x007F0002 holds the log page 0x02 in its low byte and 127, the
    // count of dwords less one for 512 bytes, from bit 16 up. The namespace 0xFFFFFFFF means the
    // whole controller.
    for (const Case& c : {Case{NVMeRead::IdentifyController, 0x06, 0, 1},
                          Case{NVMeRead::HealthLog, 0x02, 0xFFFFFFFF, 0x007F0002}}) {
        const JMicronBlock block = MakeJMicronCommandBlock(MakeNVMeCommand(c.read));
        EXPECT_EQ(Bytes(block.begin(), block.begin() + 4), (Bytes{'N', 'V', 'M', 'E'}));
        // Word 0 is the signature checked above, so words 1 to 127 cover the remaining 508 bytes
        // of the block. A value put in a wrong word fails twice: where it is missing and where it
        // turned up.
        for (std::size_t word = 1; word < 128; ++word) {
            const std::uint32_t expected = word == 2 ? c.opcode : word == 3 ? c.nsid : word == 12 ? c.cdw10 : 0;
            EXPECT_EQ(Word(block, word), expected) << "word " << word;
        }
    }
}

TEST(UsbBridgeCommands, JMicronResponseNeedsTheSignatureAndStatusZero)
{
    JMicronBlock response{};
    // An all-zero block has status zero too, so the signature is what tells a real completion from
    // a buffer that nobody filled in.
    EXPECT_FALSE(JMicronCompleted(response.data(), response.size()));
    response[0] = 'N', response[1] = 'V', response[2] = 'M', response[3] = 'E';
    EXPECT_TRUE(JMicronCompleted(response.data(), response.size()));
    response[20 + 2] = 0x01;  // word 5 bit 17 and above: the status field
    EXPECT_TRUE(JMicronCompleted(response.data(), response.size())) << "bit 16 is the phase tag, not the status";
    // Byte 22 is bits 16 to 23 of word 5, so 0x02 sets bit 17, the lowest bit of the status. A
    // test of the whole upper half for zero would have wrongly refused the 0x01 before it.
    response[20 + 2] = 0x02;
    EXPECT_FALSE(JMicronCompleted(response.data(), response.size()));
    EXPECT_FALSE(JMicronCompleted(response.data(), 511));
}

// Pins the buffer layout by offset: a 44-byte header, sense at 48, 32 bytes of sense, then data at
// 48 + 32 = 80. The two offset fields at 20 and 24 are four bytes wide and the 16-byte CDB field
// runs from 28 to 43, which is the 32-bit form of the header.
TEST(ScsiPassThrough, TheBufferCarriesHeaderSenseAndData)
{
    const JMicronBlock block = MakeJMicronCommandBlock(MakeNVMeCommand(NVMeRead::HealthLog));
    const scsi::Command command = MakeJMicronPhase(JMicronPhase::Command, 512, block.data());
    const Bytes buffer = scsi::MakePassThrough(command);
    // Asserted rather than expected, because the checks below index into the buffer and would read
    // past the end of a short one.
    ASSERT_EQ(buffer.size(), 80u + 512u);
    EXPECT_EQ(buffer[0] | (buffer[1] << 8), 44);  // Length
    EXPECT_EQ(buffer[6], 12);                      // CdbLength
    EXPECT_EQ(buffer[7], 32);                      // SenseInfoLength
    EXPECT_EQ(buffer[8], scsi::kDataOut);
    EXPECT_EQ(buffer[12] | (buffer[13] << 8), 512);  // DataTransferLength
    EXPECT_EQ(buffer[16], 10);                       // TimeOutValue
    EXPECT_EQ(buffer[20], 80);                       // DataBufferOffset
    EXPECT_EQ(buffer[24], 48);                       // SenseInfoOffset
    EXPECT_EQ(buffer[28], 0xA1);
    // For a data-out command the payload has to be in the buffer before the call, directly at the
    // offset the header names.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), buffer.begin() + 80));
}

// An answer as a driver leaves it, then one thing changed.
struct AnswerCase {
    const char* what;
    bool called;
    std::function<void(Bytes&, std::uint32_t&)> change;
    bool ok;
    const char* failure;
};

TEST(ScsiPassThrough, AnswersAreReadWithinTheirBounds)
{
    const scsi::Command command = MakeSatCommand(SatForm::Cdb16, AtaRead::IdentifyDevice);
    auto keep = [](Bytes&, std::uint32_t&) {};
    // Byte 2 of the header is the SCSI status and byte 7 the sense length. Fixed sense (0x70)
    // starts at 48 and keeps its key in byte 2, ASC in byte 12 and ASCQ in byte 13, hence buffer
    // bytes 50, 60 and 61.
    auto checkCondition = [](Bytes& b, std::uint32_t&) {
        b[2] = 0x02;
        b[7] = 18;
        b[48] = 0x70, b[50] = 0x05, b[60] = 0x20, b[61] = 0x00;
    };
    // The limits are tried one byte off: 43 is one less than the header, 80 + 511 one less than
    // header, sense and data together. Byte 13 is the high byte of the transfer length, so 0x01
    // there reads as 256 and 0x04 as 1024. The sense offset becomes 0xFF0000F0, and the reader
    // must report key 0 instead of following it.
    const AnswerCase cases[] = {
        {"a whole answer", true, keep, true, ""},
        {"the call failed", false, keep, false, "the pass-through call failed"},
        {"fewer bytes than the header", true, [](Bytes&, std::uint32_t& r) { r = 43; }, false, "answer not whole: 43"},
        {"more bytes than the buffer", true, [](Bytes&, std::uint32_t& r) { r = 100000; }, false, "answer not whole"},
        {"fewer bytes than the data", true, [](Bytes&, std::uint32_t& r) { r = 80 + 511; }, false, "answer not whole"},
        {"CHECK CONDITION with fixed sense", true, checkCondition, false,
         "SCSI status 0x02, sense key 0x05, ASC 0x20, ASCQ 0x00"},
        {"CHECK CONDITION with descriptor sense", true,
         [](Bytes& b, std::uint32_t&) { b[2] = 0x02, b[7] = 8, b[48] = 0x72, b[49] = 0x0B, b[50] = 0x00, b[51] = 0x1D; },
         false, "sense key 0x0b, ASC 0x00, ASCQ 0x1d"},
        {"CHECK CONDITION, sense offset out of the buffer", true,
         [](Bytes& b, std::uint32_t&) { b[2] = 0x02, b[7] = 32, b[24] = 0xF0, b[27] = 0xFF; }, false,
         "sense key 0x00"},
        {"BUSY without sense", true, [](Bytes& b, std::uint32_t&) { b[2] = 0x08, b[7] = 0; }, false,
         "SCSI status 0x08"},
        {"GOOD with less data", true, [](Bytes& b, std::uint32_t&) { b[13] = 0x01; }, false, "data 256 of 512 bytes"},
        {"GOOD with more data than asked", true, [](Bytes& b, std::uint32_t&) { b[13] = 0x04; }, false,
         "data 1024 of 512"},
        {"GOOD, the data offset moved", true, [](Bytes& b, std::uint32_t&) { b[20] = 0x40; }, false,
         "answer not whole"},
    };
    for (const AnswerCase& c : cases) {
        // Built anew for each row, so that one row's damage can't reach the next. The returned
        // count starts as the full 80 + 512 = 592 bytes.
        Bytes buffer = scsi::MakePassThrough(command);
        std::uint32_t returned = static_cast<std::uint32_t>(buffer.size());
        buffer[13] = 0x02;  // the driver writes back the bytes it moved: 512
        c.change(buffer, returned);
        const scsi::Outcome outcome = scsi::ReadAnswer(command, buffer, c.called, returned);
        EXPECT_EQ(outcome.ok, c.ok) << c.what;
        EXPECT_NE(outcome.failure.find(c.failure), std::string::npos) << c.what << ": " << outcome.failure;
    }
}

// Fixed sense has the key in byte 2, descriptor sense in byte 1, so the response code has to be
// looked at first. Masking gives 0xF0 & 0x7F = 0x70 and 0x65 & 0x0F = 5.
TEST(ScsiPassThrough, SenseFormats)
{
    const Bytes fixed{0xF0, 0, 0x65, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x24, 0x01};
    scsi::Sense sense = scsi::ReadSense(fixed.data(), fixed.size());
    EXPECT_EQ(sense.key, 5);  // the upper bits of byte 2 are flags, bit 7 of byte 0 "valid"
    EXPECT_EQ(sense.asc, 0x24);
    EXPECT_EQ(sense.ascq, 1);
    // Thirteen bytes end with byte 12, the ASC itself, yet 0 is expected: the ASC counts only when
    // the ASCQ in byte 13 is there as well. The key in byte 2 is still read.
    sense = scsi::ReadSense(fixed.data(), 13);  // too short for the ASC
    EXPECT_EQ(sense.key, 5);
    EXPECT_EQ(sense.asc, 0);
    const Bytes descriptor{0x73, 0x0B, 0x47, 0x03};
    sense = scsi::ReadSense(descriptor.data(), descriptor.size());
    EXPECT_EQ(sense.key, 0x0B);
    EXPECT_EQ(sense.asc, 0x47);
    // Were an unknown response code taken for descriptor sense, byte 1 would give key 5; the
    // expected 0 shows that no layout is assumed.
    const Bytes unknown{0x7F, 0x05, 0x20, 0x00};
    EXPECT_EQ(scsi::ReadSense(unknown.data(), unknown.size()).key, 0);
    EXPECT_EQ(scsi::ReadSense(nullptr, 18).key, 0);
}

TEST(UsbBridgeTable, LinesOfTheFormat)
{
    UsbBridgeEntry entry;
    // One line tries several liberties of the format: a 0x prefix, runs of blanks, a semicolon
    // inside the quotes, a comment after them, and the carriage return left over from a CRLF file.
    ASSERT_TRUE(ParseUsbBridgeLine("0x152d:0x0583  jmicron  \"JMS583; seen\"  # note\r", entry));
    EXPECT_EQ(entry.ids.vendor, 0x152D);
    EXPECT_EQ(entry.ids.product, 0x0583);
    EXPECT_FALSE(entry.ids.hasBcd);
    EXPECT_EQ(entry.protocol, Protocol::JMicron);
    EXPECT_EQ(entry.provenance, "JMS583; seen");
    // The same entry is parsed into again, so the release and protocol have to replace what the
    // first line left there.
    ASSERT_TRUE(ParseUsbBridgeLine("\t174C:2362:0100 asmedia \"x\"", entry));
    EXPECT_TRUE(entry.ids.hasBcd);
    EXPECT_EQ(entry.ids.bcd, 0x0100);
    EXPECT_EQ(entry.protocol, Protocol::ASMedia);

    // Each wrong line breaks one rule. The product 10578 has five digits and wouldn't fit in 16
    // bits, 0x: has a prefix without digits, and none is no protocol a line may name.
    const struct {
        const char* line;
        const char* why;
    } wrong[] = {
        {"", ""},
        {"   # a comment", ""},
        {"152d sat \"x\"", "ids"},
        {"152d:0578:1:2 sat \"x\"", "ids"},
        {"152d:10578 sat \"x\"", "ids"},
        {"152d:05g8 sat \"x\"", "ids"},
        {"0x:0578 sat \"x\"", "ids"},
        {"152d:0578 ata \"x\"", "protocol"},
        {"152d:0578 none \"x\"", "protocol"},
        {"152d:0578 sat", "provenance"},
        {"152d:0578 sat \"\"", "provenance"},
        {"152d:0578 sat \"open", "provenance"},
        {"152d:0578 sat \"x\" more", "nothing but a comment"},
    };
    for (const auto& c : wrong) {
        // The starting text reveals a parser that leaves the reason alone. Blank and comment lines
        // return false with the reason cleared, so a caller can pass over them silently and still
        // report a malformed line.
        std::string why = "unset";
        EXPECT_FALSE(ParseUsbBridgeLine(c.line, entry, &why)) << c.line;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.line << ": " << why;
        EXPECT_EQ(why.empty(), std::string(c.why).empty()) << c.line;
    }
}

TEST(UsbBridgeTable, ALineForTheReleaseComesBeforeTheGenericOne)
{
    std::istringstream text("0bda:9210 realtek \"generic\"\n"
                            "0bda:9210:2100 sat \"release 2100\"\n"
                            "0bda:9210 sat \"a second generic line is never used\"\n"
                            "0bda:9210 sataa \"wrong\"\n");
    UsbBridgeTable table;
    ScopedDebugCapture capture;
    EXPECT_EQ(LoadUsbBridgeTable(text, table), 1u);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0],
              "UsbBridges.dat:4: skipped: a protocol expected: sat, asmedia, realtek or jmicron\n");
    UsbIds ids{0x0BDA, 0x9210, true, 0x2100};
    ASSERT_NE(table.Find(ids), nullptr);
    EXPECT_EQ(table.Find(ids)->provenance, "release 2100");
    ids.bcd = 0x2000;
    EXPECT_EQ(table.Find(ids)->provenance, "generic");
    // The release number is still one that has a line of its own, but with hasBcd false it must
    // not be compared.
    ids.hasBcd = false;
    ids.bcd = 0x2100;
    EXPECT_EQ(table.Find(ids)->provenance, "generic") << "without a release only the generic line holds";
    EXPECT_EQ(table.Find(UsbIds{0x0BDA, 0x9211, false, 0}), nullptr);
}

// The shipped file: every line well formed, with the ids and protocols of the bridge tables.
TEST(UsbBridgeTable, TheShippedFile)
{
    std::ifstream file;
    ASSERT_TRUE(OpenTextFile(DefaultUsbBridgeTablePath(), file)) << "UsbBridges.dat next to the test";
    UsbBridgeTable table;
    EXPECT_EQ(LoadUsbBridgeTable(file, table), 0u);
    const struct {
        std::uint16_t vendor, product;
        Protocol protocol;
    } known[] = {
        {0x152D, 0x0578, Protocol::Sat},     {0x152D, 0x0583, Protocol::JMicron}, {0x174C, 0x55AA, Protocol::Sat},
        {0x174C, 0x2362, Protocol::ASMedia}, {0x0BDA, 0x9210, Protocol::Realtek}, {0x04E8, 0x4001, Protocol::ASMedia},
        {0x04E8, 0x61FB, Protocol::ASMedia}, {0x04E8, 0x61F5, Protocol::Sat},     {0x0781, 0x55AE, Protocol::ASMedia},
    };
    for (const auto& k : known) {
        // Asked without a release, so each id pair needs a generic line in the file; a line for
        // one release alone wouldn't be found.
        const UsbBridgeEntry* entry = table.Find(UsbIds{k.vendor, k.product, false, 0});
        ASSERT_NE(entry, nullptr) << std::hex << k.vendor << ":" << k.product;
        EXPECT_EQ(entry->protocol, k.protocol) << std::hex << k.vendor << ":" << k.product;
        EXPECT_FALSE(entry->provenance.empty());
    }
    // Together with the lookups above this ties the file to the list: a line added to
    // UsbBridges.dat needs a row here too.
    EXPECT_EQ(table.Entries().size(), std::size(known));
}

TEST(UsbIds, DeviceAndHardwareIds)
{
    // Letter case doesn't matter, each id needs its four hex digits, and VID_ must begin its part
    // of the string, so XVID_ is refused. A release counts only within the same part as the vendor
    // and product.
    const struct {
        const wchar_t* id;
        bool ok;
        UsbIds ids;
    } cases[] = {
        {L"USB\\VID_174C&PID_2362\\MSFT30123456789", true, {0x174C, 0x2362, false, 0}},
        {L"usb\\vid_0bda&pid_9210&rev_2100", true, {0x0BDA, 0x9210, true, 0x2100}},
        {L"USB\\VID_04E8&PID_61FB&MI_00\\6&1234", true, {0x04E8, 0x61FB, false, 0}},
        {L"USB\\VID_152D&PID_0583\\REV_0214", true, {0x152D, 0x0583, false, 0}},  // the instance is not the id
        {L"USBSTOR\\DISK&VEN_SAMSUNG&PROD_PSSD_T7", false, {}},
        {L"SCSI\\DISK&VEN_ASMT", false, {}},
        {L"USB\\ROOT_HUB30\\4&1", false, {}},
        {L"USB\\VID_17&PID_2362", false, {}},
        {L"USB\\XVID_174C&PID_2362", false, {}},
        {L"USB\\", false, {}},
        {L"", false, {}},
    };
    for (const auto& c : cases) {
        UsbIds ids;
        ASSERT_EQ(ParseUsbDeviceId(c.id, ids), c.ok) << UsbIdsText(c.ids);
        if (c.ok) {
            // Comparing the texts covers vendor, product and release at once, since the release
            // shows up in the text when there is one.
            EXPECT_EQ(UsbIdsText(ids), UsbIdsText(c.ids));
        }
    }
    EXPECT_EQ(UsbIdsText(UsbIds{0x174C, 0x2362, true, 0x0100}), "174c:2362:0100");
}

TEST(UsbIds, ASourcePutInPlaceAnswers)
{
    // The source stays in place beyond this test's scope, so it has to be taken out again at the
    // end. It fills in the ids even for a number it refuses, which leaves the return value as the
    // only sign of success.
    UseUsbIdSource([](std::int32_t number, UsbIds& ids) {
        ids = UsbIds{0x174C, static_cast<std::uint16_t>(number), false, 0};
        return number == 7;
    });
    UsbIds ids;
    EXPECT_TRUE(ReadUsbIds(7, ids));
    EXPECT_EQ(ids.product, 7);
    EXPECT_FALSE(ReadUsbIds(3, ids));
    UseUsbIdSource(nullptr);
#ifndef _WIN32
    EXPECT_FALSE(ReadUsbIds(7, ids)) << "natively no disk has USB ids";
#endif
}

TEST(UsbBridgeRead, PlausibleIdentifyData)
{
    std::array<std::uint8_t, 512> sector{};
    EXPECT_FALSE(PlausibleAtaIdentify(sector.data())) << "zeros";
    // Bytes 54 to 93 are the 40-byte model number of the ATA identify data. Blanks alone don't
    // make a model, and one control character among them spoils it.
    std::fill(sector.begin() + 54, sector.begin() + 94, ' ');
    EXPECT_FALSE(PlausibleAtaIdentify(sector.data())) << "blanks";
    sector[54] = 'S', sector[55] = 'A';
    EXPECT_TRUE(PlausibleAtaIdentify(sector.data()));
    sector[60] = 0x01;
    EXPECT_FALSE(PlausibleAtaIdentify(sector.data())) << "a control character";
    sector[60] = ' ';
    sector[510] = 0xA5;
    EXPECT_FALSE(PlausibleAtaIdentify(sector.data())) << "the signature without the checksum";
    std::uint8_t sum = 0;
    // The checksum byte makes all 512 bytes add up to 0 modulo 256. Here 38 blanks, S, A and 0xA5
    // give 1216 + 83 + 65 + 165 = 1529, which is 249 modulo 256, so byte 511 becomes 7.
    for (std::size_t i = 0; i < 511; ++i) {
        sum = static_cast<std::uint8_t>(sum + sector[i]);
    }
    sector[511] = static_cast<std::uint8_t>(-sum);
    EXPECT_TRUE(PlausibleAtaIdentify(sector.data()));

    std::vector<std::uint8_t> identify(4096, 0xFF);
    EXPECT_FALSE(PlausibleNVMeIdentify(identify.data()));
    // Bytes 24 to 63 are the NVMe model number. Everything else stays 0xFF, the serial number
    // included, so a stricter check of other fields would make this test fail.
    std::fill(identify.begin() + 24, identify.begin() + 64, ' ');
    identify[24] = 'S';
    EXPECT_TRUE(PlausibleNVMeIdentify(identify.data()));
}

TEST(UsbBridgeRead, AttachmentTexts)
{
    // The 12-byte form is passed here and the text still says just SAT bridge: the CDB form isn't
    // shown to the user.
    EXPECT_EQ(AttachmentText({Protocol::Sat, SatForm::Cdb12}), "USB, SAT bridge");
    EXPECT_EQ(AttachmentText({Protocol::ASMedia, SatForm::Cdb16}), "USB, ASMedia NVMe bridge");
    EXPECT_EQ(AttachmentText({Protocol::Realtek, SatForm::Cdb16}), "USB, Realtek NVMe bridge");
    EXPECT_EQ(AttachmentText({Protocol::JMicron, SatForm::Cdb16}), "USB, JMicron NVMe bridge");
}

}  // namespace
