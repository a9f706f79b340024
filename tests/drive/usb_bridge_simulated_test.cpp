// Drives behind simulated USB bridges, read through the transport: each protocol end to end, the
// choice of what an unknown bridge is asked, the simulator's checks of every CDB byte and of the
// JMicron phases, a bridge that fails mid-read and one that answers garbage.
#include "drive/drive_channel.h"
#include "drive/nvme_health.h"
#include "drive/simulation/simulated_device_io.h"
#include "drive/usb_bridge_read.h"
#include "util/debug_capture.h"

#include "simulated_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace usb_bridge;
using Bytes = std::vector<std::uint8_t>;

// Both descriptions below spell this number out as "number = 4", and the expected traces contain
// "#4". Changing it means changing all of them together, or Put's lookup by number finds no drive.
constexpr std::int32_t kNumber = 4;

// Builds a SATA drive description that ends inside its [usb] section, so the argument supplies
// that section's keys. The argument may also open further sections, as the read-fails case does
// with [faults]. Attribute 177 has current 97 and threshold 5, and the tests look for exactly
// those values.
std::string SataInCase(const std::string& usb)
{
    return R"([disk]
number = 4
[identify]
model = SIM USB SATA
serial = SATA0001
[smart]
attribute 5 current=100 worst=100 raw=0
attribute 177 current=97 worst=97 raw=41
[thresholds]
threshold 5 10
threshold 177 5
[usb]
)" + usb;
}

// NVMe counterpart of SataInCase. The script line raises percentage-used by 1 from the second
// health log read on, so successive reads give 7, then 8. A test can tell from the value whether a
// read really reached the drive. The more argument follows the [usb] keys and has to bring its own
// section header.
std::string NVMeInCase(const std::string& usb, const std::string& more = "")
{
    return R"([disk]
number = 4
[nvme]
model = SIM USB NVME
serial = NV0001
percentage-used = 7
[script]
on 2- add nvme percentage-used 1
[usb]
)" + usb + more;
}

// One simulated bridge: a label for failure messages, the description to load, and the protocol a
// test uses to talk to it.
struct Bridge {
    const char* name;
    std::string description;
    Protocol protocol;
};

// The order matters: other tests pick entries by index, 0 for sat, 1 for asmedia and 3 for
// jmicron. The name "sat" is compared as well, in the unknown-bridge test. Add new bridges at the
// end.
std::vector<Bridge> Bridges()
{
    return {
        {"sat", SataInCase("vendor = 0x152d\nproduct = 0x0578\nprotocol = sat\n"), Protocol::Sat},
        {"asmedia", NVMeInCase("vendor = 0x174c\nproduct = 0x2362\nprotocol = asmedia\n"), Protocol::ASMedia},
        {"realtek", NVMeInCase("vendor = 0x0bda\nproduct = 0x9210\nprotocol = realtek\n"), Protocol::Realtek},
        {"jmicron", NVMeInCase("vendor = 0x152d\nproduct = 0x0583\nprotocol = jmicron\n"), Protocol::JMicron},
    };
}

// Makes a table entry that fixes the protocol and leaves the ids at their defaults. That is enough
// for ProbeBridge, which is handed the entry directly; tests that go through the table lookup fill
// in the ids themselves.
UsbBridgeEntry Listed(Protocol protocol)
{
    UsbBridgeEntry entry;
    entry.protocol = protocol;
    entry.provenance = "test";
    return entry;
}

// Google Test builds a new fixture for each test, so simulated drives and their counts never carry
// over from one test to the next. Within a test, Put does the same job between cases.
class UsbBridgeSimulated : public ::testing::Test {
protected:
    // Replaces the whole simulated device layer before adding the drive, so command counts, script
    // position and pending protocol state start afresh. Use the returned reference only until the
    // next Put, since that call discards the drive it belongs to.
    SimulatedDrive& Put(const std::string& text)
    {
        io_ = SimulatedDeviceIo();
        EXPECT_TRUE(io_.AddDrive(Describe(text)));
        return *io_.Drive(kNumber);
    }

    SimulatedDeviceIo io_;
};

TEST_F(UsbBridgeSimulated, EachBridgeIsReadThroughItsProtocol)
{
    // Each turn probes first and then reads with the transport the probe filled in, so the counts
    // at the end cover the probe's commands as well as the explicit reads.
    for (const Bridge& bridge : Bridges()) {
        SCOPED_TRACE(bridge.name);
        SimulatedDrive& drive = Put(bridge.description);
        const UsbBridgeEntry entry = Listed(bridge.protocol);
        Transport transport;
        ASSERT_TRUE(ProbeBridge(io_, kNumber, &entry, transport));
        EXPECT_EQ(transport.protocol, bridge.protocol);
        if (bridge.protocol == Protocol::Sat) {
            // The SAT 16 form is tried first and this bridge answers it, so the 12-byte form is
            // never needed and BridgeRefused stays at 0 below.
            EXPECT_EQ(transport.satForm, SatForm::Cdb16);
            IdentifySector sector;
            ASSERT_TRUE(ReadBridgeIdentify(io_, kNumber, transport, sector));
            EXPECT_EQ(ExtractIdentifyTexts(sector).model, "SIM USB SATA");
            SmartData data;
            ASSERT_TRUE(ReadBridgeSmartData(io_, kNumber, transport, data));
            ASSERT_EQ(CountAttributes(data), 2);
            // Reference counts from 0, so index 1 is the second attribute of the description, 177.
            // Its byte 3 holds the current value, 97.
            EXPECT_EQ(data.Reference(1)->Id(), 177);
            EXPECT_EQ(data.Reference(1)->bytes[3], 97);
            const SmartThresholds thresholds = ReadBridgeThresholds(io_, kNumber, transport);
            EXPECT_TRUE(thresholds.IsValid());
            EXPECT_EQ(thresholds.Threshold(177), std::uint8_t{5});
            // One IDENTIFY comes from the probe and one from ReadBridgeIdentify. A higher count
            // would mean that the SMART or threshold read identifies the drive again.
            EXPECT_EQ(drive.Count(SimulatedCommand::Identify), 2u);
            EXPECT_EQ(drive.Count(SimulatedCommand::BridgeRefused), 0u);
        } else {
            Bytes identify;
            ASSERT_TRUE(ReadBridgeNVMeIdentify(io_, kNumber, transport, identify));
            ASSERT_EQ(identify.size(), 4096u);
            EXPECT_EQ(nvme::ReadIdentifyTexts(identify.data()).model, "SIM USB NVME");
            // The script moves on with health log reads, not with Identify: the probe and the
            // explicit read have already sent two Identify commands, yet the first log still shows
            // 7.
            for (const std::uint64_t used : {7u, 8u}) {
                Bytes log;
                ASSERT_TRUE(ReadBridgeNVMeHealthLog(io_, kNumber, transport, log));
                ASSERT_EQ(log.size(), 512u);
                EXPECT_EQ(nvme::ReadHealthLog(log.data())[nvme::kPercentageUsed].low, used) << "the script plays per read";
            }
            // The probe sends one Identify to confirm the vendor protocol and the test sends the
            // other. The probe reads no health log, so both of those belong to the loop above.
            EXPECT_EQ(drive.Count(SimulatedCommand::NVMeIdentify), 2u);
            EXPECT_EQ(drive.Count(SimulatedCommand::NVMeHealthLog), 2u);
            // The probe's IDENTIFY through SAT 16 and 12, refused by an NVMe bridge.
            EXPECT_EQ(drive.Count(SimulatedCommand::BridgeRefused), 2u);
            // JMicron: the probe's Identify, the Identify and the two health log reads, three phases each.
            EXPECT_EQ(drive.Count(SimulatedCommand::JMicronCommand), bridge.protocol == Protocol::JMicron ? 4u : 0u);
            EXPECT_EQ(drive.Count(SimulatedCommand::JMicronResponse), bridge.protocol == Protocol::JMicron ? 4u : 0u);
        }
        // Refused counts calls turned down at the driver level, unlike BridgeRefused, where the
        // call succeeds and the bridge answers with an error status. The probe may cause the
        // second kind but never the first.
        EXPECT_EQ(drive.Count(SimulatedCommand::Refused), 0u);
        EXPECT_EQ(drive.Count(SimulatedCommand::AtaHardwareReset), 0u);
        // Whatever path a read took, it must have closed the handle it opened.
        EXPECT_EQ(io_.OpenHandles(), 0u);
    }
}

TEST_F(UsbBridgeSimulated, ABridgeThatRefusesSixteenByteCdbsIsReadThroughTwelve)
{
    // With sat-cdb = 12 the bridge rejects opcode 0x85 and accepts 0xA1. The probe has to remember
    // in satForm which form worked, or each later read would run into the refusal again.
    SimulatedDrive& drive = Put(SataInCase("vendor = 0x174c\nproduct = 0x55aa\nprotocol = sat\nsat-cdb = 12\n"));
    Transport transport;
    ASSERT_TRUE(ProbeBridge(io_, kNumber, nullptr, transport));
    EXPECT_EQ(transport.protocol, Protocol::Sat);
    EXPECT_EQ(transport.satForm, SatForm::Cdb12);
    SmartData data;
    EXPECT_TRUE(ReadBridgeSmartData(io_, kNumber, transport, data));
    EXPECT_TRUE(ReadBridgeThresholds(io_, kNumber, transport).IsValid());
    EXPECT_EQ(drive.Count(SimulatedCommand::BridgeRefused), 1u) << "the one SAT 16 of the probe";
    EXPECT_EQ(drive.CdbCount(0x85), 1u);
    // Three commands of the 12-byte form: the probe's IDENTIFY, the SMART data and the thresholds.
    // The single 0x85 above shows that the reads did not retry the 16-byte form.
    EXPECT_EQ(drive.CdbCount(0xA1), 3u);
}

// An unknown bridge, or one listed as SAT, is asked IDENTIFY through SAT 16 and 12 and nothing else.
TEST_F(UsbBridgeSimulated, AnUnknownBridgeGetsNoVendorCommand)
{
    std::vector<Bridge> bridges = Bridges();
    // A bridge that speaks no protocol at all. Its Protocol::Sat only fills the field, which is
    // why the expectation below also compares the name.
    bridges.push_back({"none", NVMeInCase("vendor = 0x1234\nproduct = 0x5678\nprotocol = none\n"), Protocol::Sat});
    const UsbBridgeEntry sat = Listed(Protocol::Sat);
    // A null entry stands for a bridge that is not in the table. Both cases must behave alike:
    // listing a bridge as SAT gives no permission for vendor commands.
    for (const UsbBridgeEntry* listed : {static_cast<const UsbBridgeEntry*>(nullptr), &sat}) {
        for (const Bridge& bridge : bridges) {
            SCOPED_TRACE(std::string(bridge.name) + (listed ? ", listed as sat" : ", unknown"));
            SimulatedDrive& drive = Put(bridge.description);
            ScopedDebugCapture capture;
            Transport transport;
            // Of the five bridges only the first can be read without a vendor protocol, so the
            // probe must succeed for it and fail for the other four.
            const bool sata = bridge.protocol == Protocol::Sat && std::string(bridge.name) == "sat";
            EXPECT_EQ(ProbeBridge(io_, kNumber, listed, transport), sata);
            // Opcodes 0xE6 and 0xE4 are vendor commands. The JMicron protocol shares opcode 0xA1
            // with SAT 12, so counting CDBs cannot reveal it and its own counter is checked
            // instead.
            EXPECT_EQ(drive.CdbCount(0xE6), 0u);
            EXPECT_EQ(drive.CdbCount(0xE4), 0u);
            EXPECT_EQ(drive.Count(SimulatedCommand::JMicronCommand), 0u);
            EXPECT_EQ(drive.Count(SimulatedCommand::AtaHardwareReset), 0u);
            EXPECT_EQ(drive.CdbCount(0x85), 1u);
            // The 12-byte form is a fallback: the SATA bridge answers the first try and gets none,
            // while the others refuse SAT 16 and are asked once more.
            EXPECT_EQ(drive.CdbCount(0xA1), sata ? 0u : 1u);
            if (!sata) {
                ASSERT_FALSE(capture.Texts().empty());
                // A failed probe must close its trace with a line saying that the disk was not
                // read; earlier lines may describe the single attempts.
                EXPECT_NE(capture.Texts().back().find(": not read"), std::string::npos) << capture.Texts().back();
            }
        }
    }
}

// The trap the vendor protocols hold: JMicron's command phase is ATA PASS-THROUGH (12) with
// protocol 0 to a SAT bridge.
TEST_F(UsbBridgeSimulated, JMicronCommandsToASatBridgeAreAHardwareReset)
{
    SimulatedDrive& drive = Put(Bridges()[0].description);
    Bytes log;
    // The transport is made by hand because the probe would not choose this protocol for a bridge
    // listed as SAT or unknown. This shows what the probe's caution in the previous test prevents.
    EXPECT_FALSE(ReadBridgeNVMeHealthLog(io_, kNumber, Transport{Protocol::JMicron, SatForm::Cdb16}, log));
    EXPECT_EQ(drive.Count(SimulatedCommand::AtaHardwareReset), 1u);
}

// Lists the commands of a protocol as the program builds them: six for SAT, two for each of the
// others. For JMicron only the command phase is listed, because the later phases are valid only
// after it. That command takes a pointer to its block, so the caller owns blocks and must keep it
// alive and unchanged while it uses the commands.
std::vector<scsi::Command> CommandsOf(Protocol protocol, std::vector<JMicronBlock>& blocks)
{
    if (protocol == Protocol::Sat) {
        std::vector<scsi::Command> commands;
        for (const SatForm form : {SatForm::Cdb16, SatForm::Cdb12}) {
            for (const AtaRead read : {AtaRead::IdentifyDevice, AtaRead::SmartReadData, AtaRead::SmartReadThresholds}) {
                commands.push_back(MakeSatCommand(form, read));
            }
        }
        return commands;
    }
    const NVMeAdminCommand identify = MakeNVMeCommand(NVMeRead::IdentifyController);
    const NVMeAdminCommand log = MakeNVMeCommand(NVMeRead::HealthLog);
    if (protocol == Protocol::ASMedia) {
        return {MakeASMediaCommand(identify), MakeASMediaCommand(log)};
    }
    if (protocol == Protocol::Realtek) {
        return {MakeRealtekCommand(identify), MakeRealtekCommand(log)};
    }
    // Both blocks are in place before their addresses are taken. Appending them one at a time
    // could reallocate the vector and leave the first command with a dangling pointer.
    blocks = {MakeJMicronCommandBlock(identify), MakeJMicronCommandBlock(log)};
    return {MakeJMicronPhase(JMicronPhase::Command, 512, blocks[0].data()),
            MakeJMicronPhase(JMicronPhase::Command, 512, blocks[1].data())};
}

// Compares the full 16-byte CDB array, its length, the direction and the transfer length. The data
// pointer is left out, so two commands that differ only in the block they send count as equal.
bool IsOneOf(const scsi::Command& command, const std::vector<scsi::Command>& commands)
{
    for (const scsi::Command& other : commands) {
        if (std::equal(command.cdb, command.cdb + 16, other.cdb) && command.cdbLength == other.cdbLength &&
            command.direction == other.direction && command.dataLength == other.dataLength) {
            return true;
        }
    }
    return false;
}

// Keeps two kinds of failure apart: ok tells whether the control call went through, status what
// the bridge answered. The initial 0xFF is not the good status, so a result that was never filled
// in cannot pass for a success.
struct Sent {
    bool ok = false;
    std::uint8_t status = 0xFF;
};

// Sends one command straight to the drive, past the reading code. The same buffer serves as input
// and output, and byte 2 of the returned header is the SCSI status. When ok is false, that byte is
// not an answer from the bridge.
Sent Send(SimulatedDrive& drive, const scsi::Command& command, std::uint32_t code = scsi::kPassThrough)
{
    Bytes buffer = scsi::MakePassThrough(command);
    std::uint32_t returned = 0;
    const auto length = static_cast<std::uint32_t>(buffer.size());
    Sent sent;
    sent.ok = drive.Control(code, buffer.data(), length, buffer.data(), length, &returned);
    sent.status = buffer[2];
    return sent;
}

// Sums the counters of commands that were really carried out and leaves out refusals and resets.
// If the sum is the same before and after a command, the drive did not act on it.
unsigned Answered(const SimulatedDrive& drive)
{
    unsigned count = 0;
    for (const SimulatedCommand kind :
         {SimulatedCommand::Identify, SimulatedCommand::ReadData, SimulatedCommand::ReadThresholds,
          SimulatedCommand::NVMeIdentify, SimulatedCommand::NVMeHealthLog, SimulatedCommand::JMicronCommand,
          SimulatedCommand::JMicronResponse}) {
        count += drive.Count(kind);
    }
    return count;
}

// Each command as the program sends it is answered; with any one byte of its CDB, its CDB length,
// direction or transfer length changed it is not.
TEST_F(UsbBridgeSimulated, EveryCdbByteLengthAndDirectionIsChecked)
{
    for (const Bridge& bridge : Bridges()) {
        std::vector<JMicronBlock> blocks;
        const std::vector<scsi::Command> all = CommandsOf(bridge.protocol, blocks);
        for (const scsi::Command& command : all) {
            SCOPED_TRACE(std::string(bridge.name) + " opcode " + std::to_string(command.cdb[0]));
            // A fresh drive for each command, so the expected sum of 1 stands for this command
            // alone. The altered variants then run on the same drive, and the sum must not move.
            SimulatedDrive& drive = Put(bridge.description);
            EXPECT_TRUE(Send(drive, command).ok);
            EXPECT_EQ(Answered(drive), 1u);
            std::vector<std::pair<std::string, scsi::Command>> wrong;
            for (std::size_t i = 0; i < command.cdbLength; ++i) {
                // Each CDB byte is tested with bit 0 and with bit 6 flipped. In a SAT CDB the
                // protocol sits in bits 1 to 4 of byte 1, so neither flip can turn a command into
                // protocol 0, the hardware reset that is expected not to occur here.
                for (const std::uint8_t bit : {0x01, 0x40}) {
                    scsi::Command changed = command;
                    changed.cdb[i] ^= bit;
                    // READ DATA and READ THRESHOLDS differ in bit 0 of their feature byte.
                    if (!IsOneOf(changed, all)) {
                        wrong.emplace_back("byte " + std::to_string(i) + " ^ " + std::to_string(bit), changed);
                    }
                }
            }
            scsi::Command changed = command;
            // Swaps 16 for 12 and the reverse, leaving the CDB bytes alone, so the opcode no
            // longer agrees with the stated length.
            changed.cdbLength = command.cdbLength == 16 ? 12 : 16;
            wrong.emplace_back("CDB length", changed);
            changed = command;
            changed.direction = command.direction == scsi::kDataIn ? scsi::kDataOut : scsi::kDataIn;
            wrong.emplace_back("direction", changed);
            changed = command;
            // One byte short, for example 511 instead of 512. This shows that the length is
            // compared exactly and not merely checked for enough room.
            changed.dataLength = command.dataLength - 1;
            wrong.emplace_back("transfer length", changed);
            for (const auto& [what, command] : wrong) {
                const Sent sent = Send(drive, command);
                // The driver accepts these blocks because they are well formed. The refusal comes
                // from the bridge as a CHECK CONDITION status, in contrast to the next test, where
                // the call itself fails.
                EXPECT_TRUE(sent.ok) << what << ": the call goes through";
                EXPECT_EQ(sent.status, scsi::kStatusCheckCondition) << what;
            }
            EXPECT_EQ(Answered(drive), 1u) << "no changed command was answered";
            EXPECT_EQ(drive.Count(SimulatedCommand::AtaHardwareReset), 0u);
        }
    }
}

TEST_F(UsbBridgeSimulated, BlocksTheDriverRefusesFailUntouched)
{
    const scsi::Command identify = MakeSatCommand(SatForm::Cdb16, AtaRead::IdentifyDevice);
    // The byte indices follow the 32-bit SCSI_PASS_THROUGH layout: Length at 0, target id at 4,
    // CDB length at 6, sense length at 7, direction at 8, transfer length at 12, timeout at 16,
    // data offset at 20 and sense offset at 24. The CDB fills bytes 28 to 43, hence a 44-byte
    // header, and 43 is one byte too short. The data starts at 80, so an output of 80 + 511 lacks
    // the last of 512 bytes.
    const struct {
        const char* what;
        // A case may alter the block, either length or the control code. It starts from a valid
        // IDENTIFY, so the one change it makes is the reason for the refusal.
        std::function<void(Bytes&, std::uint32_t& in, std::uint32_t& out, std::uint32_t& code)> change;
    } cases[] = {
        {"the direct form", [](Bytes&, std::uint32_t&, std::uint32_t&, std::uint32_t& code) { code = scsi::kPassThroughDirect; }},
        {"the ATA receive code", [](Bytes&, std::uint32_t&, std::uint32_t&, std::uint32_t& code) { code = 0x0007C088; }},
        {"the NVMe query", [](Bytes&, std::uint32_t&, std::uint32_t&, std::uint32_t& code) { code = 0x002D1400; }},
        {"Length 40", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[0] = 40; }},
        {"input shorter than the header", [](Bytes&, std::uint32_t& in, std::uint32_t&, std::uint32_t&) { in = 43; }},
        {"output without room for the data", [](Bytes&, std::uint32_t&, std::uint32_t& out, std::uint32_t&) { out = 80 + 511; }},
        {"sense beyond the output", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[24] = 0xFF, b[25] = 0xFF; }},
        {"data inside the header", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[20] = 4; }},
        {"no timeout", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[16] = 0; }},
        {"a target id", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[4] = 1; }},
        {"a CDB of 17 bytes", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[6] = 17; }},
        {"direction 3", [](Bytes& b, std::uint32_t&, std::uint32_t&, std::uint32_t&) { b[8] = 3; }},
    };
    SimulatedDrive& drive = Put(Bridges()[0].description);
    for (const auto& c : cases) {
        Bytes buffer = scsi::MakePassThrough(identify);
        std::uint32_t in = static_cast<std::uint32_t>(buffer.size());
        std::uint32_t out = in;
        std::uint32_t code = scsi::kPassThrough;
        c.change(buffer, in, out, code);
        const Bytes before = buffer;
        // A marker value that no real call would return, so that any write to the count shows up
        // even when the call fails.
        std::uint32_t returned = 0xDEADBEEF;
        EXPECT_FALSE(drive.Control(code, buffer.data(), in, buffer.data(), out, &returned)) << c.what;
        EXPECT_EQ(buffer, before) << c.what;
        EXPECT_EQ(returned, 0xDEADBEEFu) << c.what;
    }
    // Each case must be counted as a driver refusal exactly once, and none may get as far as the
    // drive's IDENTIFY.
    EXPECT_EQ(drive.Count(SimulatedCommand::Refused), std::size(cases));
    EXPECT_EQ(drive.Count(SimulatedCommand::Identify), 0u);
}

TEST_F(UsbBridgeSimulated, JMicronPhasesComeInTheirOrder)
{
    const JMicronBlock identify = MakeJMicronCommandBlock(MakeNVMeCommand(NVMeRead::IdentifyController));
    // The command points into the identify block, which therefore has to outlive the sequences
    // below.
    const scsi::Command command = MakeJMicronPhase(JMicronPhase::Command, 512, identify.data());
    // Identify returns 4096 bytes and the health log 512. The simulator ties the data phase to the
    // command before it, so a 512-byte data phase after an Identify command is refused.
    const scsi::Command identifyData = MakeJMicronPhase(JMicronPhase::DataIn, 4096);
    const scsi::Command logData = MakeJMicronPhase(JMicronPhase::DataIn, 512);
    const scsi::Command response = MakeJMicronPhase(JMicronPhase::Response, 512);
    const struct {
        const char* what;
        std::vector<scsi::Command> sequence;
        // Status of the last step only; the earlier ones are overwritten as the sequence runs. In
        // the case with a command in between, the last step is the data phase: it fails because
        // the intruding SAT command has ended the pending exchange.
        std::uint8_t lastStatus;
    } cases[] = {
        {"all three", {command, identifyData, response}, scsi::kStatusGood},
        {"data without a command", {identifyData}, scsi::kStatusCheckCondition},
        {"response without data", {command, response}, scsi::kStatusCheckCondition},
        {"data of another command's length", {command, logData}, scsi::kStatusCheckCondition},
        {"a response twice", {command, identifyData, response, response}, scsi::kStatusCheckCondition},
        {"another command between the phases", {command, MakeSatCommand(SatForm::Cdb16, AtaRead::IdentifyDevice), identifyData},
         scsi::kStatusCheckCondition},
    };
    for (const auto& c : cases) {
        Put(Bridges()[3].description);
        Sent sent;
        for (const scsi::Command& step : c.sequence) {
            sent = Send(*io_.Drive(kNumber), step);
        }
        EXPECT_TRUE(sent.ok) << c.what;
        EXPECT_EQ(sent.status, c.lastStatus) << c.what;
    }
    // A command block with anything else in it is refused at once.
    for (const std::size_t at : {std::size_t{0}, std::size_t{8}, std::size_t{12}, std::size_t{48}, std::size_t{52},
                                 std::size_t{4}, std::size_t{511}}) {
        JMicronBlock block = identify;
        // One flipped bit is enough. The positions include both ends of the 512-byte block, 0 and
        // 511, so bytes that carry no parameter are checked as well.
        block[at] ^= 0x01;
        SimulatedDrive& fresh = Put(Bridges()[3].description);
        EXPECT_EQ(Send(fresh, MakeJMicronPhase(JMicronPhase::Command, 512, block.data())).status,
                  scsi::kStatusCheckCondition)
            << "byte " << at;
        // A refused command block must not leave an exchange open: the data phase, which would be
        // right after a valid block, fails too.
        EXPECT_EQ(Send(fresh, identifyData).status, scsi::kStatusCheckCondition) << "byte " << at;
    }
}

TEST_F(UsbBridgeSimulated, ABridgeThatFailsMidRead)
{
    // JMicron: the second health log read stops after its command phase.
    SimulatedDrive& jmicron = Put(NVMeInCase("vendor = 0x152d\nproduct = 0x0583\nprotocol = jmicron\n",
                                             "[faults]\nstops-answering 2\n"));
    // No probe runs here, so the first health log read is also the first command the bridge sees.
    // That makes the fault, set to 2, strike during the second read.
    const Transport overJMicron{Protocol::JMicron, SatForm::Cdb16};
    Bytes log;
    EXPECT_TRUE(ReadBridgeNVMeHealthLog(io_, kNumber, overJMicron, log));
    {
        ScopedDebugCapture capture;
        EXPECT_FALSE(ReadBridgeNVMeHealthLog(io_, kNumber, overJMicron, log));
        ASSERT_EQ(capture.Texts().size(), 1u);
        // The message names the phase and says that the call itself failed, unlike the SAT case
        // below, where the bridge does answer and its status and sense data are printed.
        EXPECT_EQ(capture.Texts()[0], "USB bridge #4 NVMe Health Log (jmicron): data phase: the pass-through call failed\n");
    }
    EXPECT_EQ(jmicron.Count(SimulatedCommand::JMicronCommand), 2u);
    // The second read was accepted in its command phase and lost in its data phase, so it never
    // asked for a response: two commands against one response.
    EXPECT_EQ(jmicron.Count(SimulatedCommand::JMicronResponse), 1u);
    EXPECT_FALSE(ReadBridgeNVMeIdentify(io_, kNumber, overJMicron, log)) << "and nothing answers after it";

    // SAT: one READ DATA refused by the drive, the next one answered.
    SimulatedDrive& sata = Put(SataInCase("vendor = 0x152d\nproduct = 0x0578\nprotocol = sat\n[faults]\nread-fails 2\n"));
    // The Put above has replaced the first drive, so the jmicron reference must not be used from
    // here on.
    const Transport overSat{Protocol::Sat, SatForm::Cdb16};
    SmartData data;
    EXPECT_TRUE(ReadBridgeSmartData(io_, kNumber, overSat, data));
    {
        ScopedDebugCapture capture;
        EXPECT_FALSE(ReadBridgeSmartData(io_, kNumber, overSat, data));
        ASSERT_EQ(capture.Texts().size(), 1u);
        // Status 0x02 is CHECK CONDITION and sense key 0x0b is ABORTED COMMAND. The reading code
        // has to decode the sense data to print this line.
        EXPECT_EQ(capture.Texts()[0], "USB bridge #4 SMART READ DATA (SAT 16): SCSI status 0x02, sense key 0x0b, "
                                      "ASC 0x00, ASCQ 0x00\n");
    }
    EXPECT_EQ(CountAttributes(data), 0) << "a failed read leaves nothing";
    EXPECT_TRUE(ReadBridgeSmartData(io_, kNumber, overSat, data));
    // The refused read is counted too: one good, one failed, one good. The reading code therefore
    // does not retry on its own, as that would raise the count.
    EXPECT_EQ(sata.Count(SimulatedCommand::ReadData), 3u);
    EXPECT_EQ(io_.OpenHandles(), 0u);
}

// A bridge (or whatever is behind it) that answers every call "successfully" with junk.
class GarbageBridge : public IDeviceIo {
public:
    using Change = std::function<void(Bytes& buffer, std::uint32_t& returned)>;
    // The change runs on each control call, so a single case spoils the probe and the vendor
    // phases alike.
    explicit GarbageBridge(Change change) : change_(std::move(change)) {}

    DeviceHandle Open(unsigned long) override { return 1; }
    bool Control(DeviceHandle, std::uint32_t, const void*, std::uint32_t inLength, void* out, std::uint32_t outLength,
                 std::uint32_t* bytesReturned) override
    {
        // Works on a copy of the caller's output buffer. The callers use one buffer both ways, so
        // the answer starts out as the program's own request and carries its lengths and offsets.
        Bytes buffer(static_cast<const std::uint8_t*>(out), static_cast<const std::uint8_t*>(out) + outLength);
        std::uint32_t returned = inLength;
        buffer[13] = static_cast<std::uint8_t>(ReadDataLength(buffer) >> 8);  // "all transferred"
        // Runs after the defaults are set, so a case can overrule the returned count and any
        // header byte. The result is then copied back and reported as a successful call.
        change_(buffer, returned);
        std::copy(buffer.begin(), buffer.end(), static_cast<std::uint8_t*>(out));
        *bytesReturned = returned;
        return true;
    }
    void Close(DeviceHandle) override {}

private:
    // Reads the low 16 bits of the transfer length, low byte first: 4096 is stored as 0x00, 0x10
    // and comes out as 0x1000.
    static std::uint32_t ReadDataLength(const Bytes& b) { return b[12] | (b[13] << 8); }
    Change change_;
};

// The whole probe: the drive's ids, the table's line, the bridge.
TEST_F(UsbBridgeSimulated, ADiskIsProbedByItsIdsAndTheTable)
{
    UsbBridgeTable table;
    UsbBridgeEntry asmedia = Listed(Protocol::ASMedia);
    // The entry carries no revision, while the disk below reports 0x0100. The probe must still
    // match them by vendor and product.
    asmedia.ids = UsbIds{0x174C, 0x2362, false, 0};
    asmedia.provenance = "ASM2362";
    table.Append(asmedia);
    std::map<std::int32_t, UsbIds> ids{{kNumber, UsbIds{0x174C, 0x2362, true, 0x0100}}};
    // The map is captured by reference, so the edits further down change what the next probe finds
    // without installing a new source.
    UseUsbIdSource([&ids](std::int32_t number, UsbIds& found) {
        const auto at = ids.find(number);
        if (at == ids.end()) {
            return false;
        }
        found = at->second;
        return true;
    });
    SimulatedDrive& drive = Put(Bridges()[1].description);
    ScopedDebugCapture capture;
    Transport transport;
    ASSERT_TRUE(ProbeUsbDisk(io_, kNumber, table, transport));
    EXPECT_EQ(transport.protocol, Protocol::ASMedia);
    // The first trace line shows the ids and what the table says about them, with the entry's
    // provenance in brackets; the last one shows the outcome.
    EXPECT_EQ(capture.Texts().front(), "USB bridge #4 174c:2362:0100: asmedia (ASM2362)\n");
    EXPECT_EQ(capture.Texts().back(), "USB bridge #4 read as USB, ASMedia NVMe bridge\n");

    // The same bridge under ids the table does not hold is asked nothing of ASMedia's.
    ids[kNumber].product = 0x2364;
    capture.Clear();
    EXPECT_FALSE(ProbeUsbDisk(io_, kNumber, table, transport));
    EXPECT_EQ(capture.Texts().front(), "USB bridge #4 174c:2364:0100: not in UsbBridges.dat\n");
    EXPECT_EQ(drive.CdbCount(0xE6), 1u) << "only the first probe's Identify";

    // A disk without USB ids is no business of the transport: nothing is sent, nothing traced.
    capture.Clear();
    ids.clear();
    // The two probes before this have already sent SAT 16 commands, so the count is compared with
    // its value at this point and not with 0.
    const unsigned before = drive.CdbCount(0x85);
    EXPECT_FALSE(ProbeUsbDisk(io_, kNumber, table, transport));
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(drive.CdbCount(0x85), before);
    // The source is global and refers to the local map, so it has to be removed before the map
    // goes out of scope.
    UseUsbIdSource(nullptr);
}

// The channel the reading code keeps per drive: the same reads inside the PC and behind a bridge.
TEST_F(UsbBridgeSimulated, TheChannelReadsEitherWay)
{
    UsbBridgeTable table;
    for (const Bridge& bridge : Bridges()) {
        SCOPED_TRACE(bridge.name);
        Put(bridge.description);
        ASSERT_TRUE(io_.AddDrive(Describe(kJmfDrive)));  // drive 2, inside the PC
        // The channel functions take no device argument and use this global one. It points into
        // the fixture and is reset at the end of each turn.
        UseDeviceIo(&io_);
        UseUsbIdSource([](std::int32_t number, UsbIds& ids) {
            // The ids are filled in for any number, but only the USB disk returns true, so a
            // caller has to go by the return value. All four bridges share these ids, which leaves
            // the protocol to the table entry alone.
            ids = UsbIds{0x152D, 0x0578, false, 0};
            return number == kNumber;
        });
        UsbBridgeEntry entry = Listed(bridge.protocol);
        entry.ids = UsbIds{0x152D, 0x0578, false, 0};
        // The ids are the same in each turn, so without this the previous bridge's entry would
        // still match.
        table.Clear();
        table.Append(entry);

        // A default channel means a drive inside the PC: its reads go out as plain ATA commands
        // and its attachment text is empty.
        const DriveChannel inside;
        IdentifySector sector;
        IdentifyTexts texts;
        EXPECT_TRUE(ChannelIdentifyDevice(inside, 2, &sector, &texts));
        EXPECT_EQ(texts.model, "SIM JMF");
        EXPECT_EQ(inside.AttachmentText(), "");
        EXPECT_FALSE(ChannelIdentifyDevice(inside, kNumber, &sector, &texts)) << "a USB disk takes no ATA command";
        DriveChannel channel;
        EXPECT_FALSE(FindUsbChannel(2, table, channel)) << "the drive inside the PC has no USB ids";
        ASSERT_TRUE(FindUsbChannel(kNumber, table, channel));
        EXPECT_TRUE(channel.usb);
        // The lookup must end in the same description as a transport made by hand. Cdb16 fits
        // because the simulated SAT bridge answers that form first.
        EXPECT_EQ(channel.AttachmentText(), AttachmentText(Transport{bridge.protocol, SatForm::Cdb16}));
        if (bridge.protocol == Protocol::Sat) {
            EXPECT_TRUE(ChannelIdentifyDevice(channel, kNumber, &sector, &texts));
            EXPECT_EQ(texts.model, "SIM USB SATA");
            EXPECT_EQ(texts.serialNumber, "SATA0001");
            SmartData data;
            EXPECT_TRUE(ChannelReadSmart(channel, kNumber, &data));
            EXPECT_EQ(CountAttributes(data), 2);
            EXPECT_TRUE(ChannelReadThresholds(channel, kNumber).IsValid());
        } else {
            Bytes identify;
            Bytes log;
            EXPECT_TRUE(ChannelReadNVMeIdentify(channel, kNumber, identify));
            EXPECT_TRUE(ChannelReadNVMeHealthLog(channel, kNumber, log));
            // Still the starting value 7: finding the channel sent an Identify but no health log
            // read, so the script has not advanced.
            EXPECT_EQ(nvme::ReadHealthLog(log.data())[nvme::kPercentageUsed].low, 7u);
            EXPECT_FALSE(ChannelIdentifyDevice(channel, kNumber, &sector, &texts)) << "an NVMe drive has no IDENTIFY";
        }
        // Both globals are cleared so that no later test reaches the simulated devices of a
        // fixture that is gone.
        UseUsbIdSource(nullptr);
        UseDeviceIo(nullptr);
    }
}

TEST(UsbBridgeGarbage, NothingButATraceLineComesOfIt)
{
    // Each case leaves the call successful and spoils one aspect of the answer. The header is
    // bytes 0 to 43 and the data starts at 80; bytes 12 and 13 are the transferred length, byte 2
    // the status and byte 7 the sense length. The zeros case changes nothing, so the data area
    // comes back just as the program sent it.
    const struct {
        const char* what;
        GarbageBridge::Change change;
    } cases[] = {
        {"zeros", [](Bytes&, std::uint32_t&) {}},
        {"0xFF everywhere", [](Bytes& b, std::uint32_t&) { std::fill(b.begin() + 80, b.end(), 0xFF); }},
        {"a header of 0xFF", [](Bytes& b, std::uint32_t&) { std::fill(b.begin(), b.begin() + 44, 0xFF); }},
        {"nothing returned", [](Bytes&, std::uint32_t& r) { r = 0; }},
        {"more returned than sent", [](Bytes&, std::uint32_t& r) { r = 0xFFFFFFFF; }},
        {"nothing transferred", [](Bytes& b, std::uint32_t&) { b[12] = b[13] = 0; }},
        {"a status without sense", [](Bytes& b, std::uint32_t&) { b[2] = 0x28, b[7] = 0; }},
    };
    const UsbBridgeEntry jmicron = Listed(Protocol::JMicron);
    for (const auto& c : cases) {
        // With no entry, junk meets the SAT checks alone. With the jmicron entry the probe may go
        // on to the vendor phases, so their checks face the same junk.
        for (const UsbBridgeEntry* listed : {static_cast<const UsbBridgeEntry*>(nullptr), &jmicron}) {
            GarbageBridge bridge(c.change);
            ScopedDebugCapture capture;
            Transport transport;
            EXPECT_FALSE(ProbeBridge(bridge, kNumber, listed, transport)) << c.what;
            EXPECT_FALSE(capture.Texts().empty()) << c.what;
            Bytes log;
            // Called without a probe, so the protocol's own checks have to reject the answer even
            // though each call reports success.
            EXPECT_FALSE(ReadBridgeNVMeHealthLog(bridge, kNumber, Transport{Protocol::JMicron, SatForm::Cdb16}, log))
                << c.what << ": a response without the signature";
        }
    }
}

TEST(UsbDescription, MistakesNameTheirLine)
{
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"[disk]\nnumber = 1\n[usb]\nvendor = 0x10000\n", "test.drive:4: vendor: a USB id from 0 to 0xFFFF expected"},
        {"[disk]\nnumber = 1\n[usb]\nprotocol = ata\n", "test.drive:4: protocol: sat, asmedia, realtek, jmicron or none"},
        {"[disk]\nnumber = 1\n[usb]\nsat-cdb = 10\n", "test.drive:4: sat-cdb: 16, 12 or both expected"},
        {"[disk]\nnumber = 1\n[usb]\nserial = 1\n", "test.drive:4: unknown key serial in [usb]"},
        {"[disk]\nnumber = 1\n[usb]\nvendor = 1\nvendor = 2\n", "test.drive:5: vendor is given twice"},
        {"[disk]\nnumber = 1\n[usb]\nvendor = 1\nprotocol = sat\n", "test.drive: the [usb] section needs product"},
        {"[disk]\nnumber = 1\n[usb]\nvendor = 1\nproduct = 2\nprotocol = asmedia\n",
         "test.drive: an NVMe bridge needs an [nvme] section"},
        {"[disk]\nnumber = 1\n[nvme]\nmodel = X\n[usb]\nvendor = 1\nproduct = 2\nprotocol = sat\n",
         "test.drive: an NVMe drive needs an NVMe bridge"},
    };
    for (const auto& c : cases) {
        DriveDescription drive;
        std::string error;
        EXPECT_FALSE(ParseDriveDescription(c.text, "test.drive", drive, error)) << c.text;
        // rfind with position 0 can match only at the start, so the expected text is a prefix and
        // the actual message may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The protocol none is a valid description: the bridge is present with its ids but speaks
    // nothing, so no [nvme] section is asked for. The ids print as four lower-case hex digits
    // each, with leading zeros kept.
    const DriveDescription drive =
        Describe("[disk]\nnumber = 1\n[usb]\nvendor = 0x0bda\nproduct = 0x9210\nbcd = 0x2100\nprotocol = none\n");
    EXPECT_TRUE(drive.usb.present);
    EXPECT_FALSE(drive.usb.speaks);
    EXPECT_EQ(UsbIdsText(drive.usb.ids), "0bda:9210:2100");
}

}  // namespace
