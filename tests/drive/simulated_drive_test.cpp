/*
 * Sends control codes with byte blocks to a simulated drive and checks the answer down to single
 * bytes, the returned length and the drive's own counters. A description text becomes a
 * SimulatedDrive; Send passes a block to it and collects the result in an Answer, which the
 * helpers then compare or decode. The drive keeps state between calls: READ DATA calls are
 * numbered, and scripts and faults go by that number, so the order of calls within a test matters.
 * For this reason the tests build their own drives.
 */
#include "drive/simulation/simulated_drive.h"

#include "simulated_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr std::uint32_t kGetCache = 0x000740D4;
constexpr std::uint32_t kSetCache = 0x0007C0D8;
// Fill values for the output buffer and the byte count. They are not zero because correct answers
// contain many zeros, and an unwritten zero could not be told from a written one.
constexpr std::uint8_t kUntouched = 0xCC;
constexpr std::uint32_t kUntouchedCount = 0xDEADBEEF;

// The order of the [smart] lines fixes the slots used below: 0 is attribute 9, 1 is 208, 2 is 234,
// 3 is 235 and 4 is 233. Number 3 is odd, which decides the Device/Head value for IDENTIFY. The
// text ends with a line break so that tests can append further sections.
const char* const kDriveThree = R"(
[disk]
number = 3
size = 64023257088
[identify]
model = SIM MODEL
serial = SERIAL42
firmware = FW1
[smart]
counter 9 10000
counter 208 300
attribute 234 current=100 average=300 maximum=600
attribute 235 good=16000 system=256
attribute 233 ecc-fails=0
[thresholds]
threshold 234 10
)";

struct Answer {
    bool ok = false;
    // Starts at the marker, so a call that does not write the count can be recognised.
    std::uint32_t returned = kUntouchedCount;
    std::vector<std::uint8_t> out;
};

// The input length is passed on as given and not taken from the block, which lets a case state a
// wrong length. The output buffer has exactly outLength bytes, all filled with the marker before
// the call.
Answer Send(SimulatedDrive& drive, std::uint32_t code, const std::vector<std::uint8_t>& block,
            std::uint32_t inLength, std::uint32_t outLength)
{
    Answer answer;
    answer.out.assign(outLength, kUntouched);
    answer.ok = drive.Control(code, block.data(), inLength, answer.out.data(), outLength, &answer.returned);
    return answer;
}

Answer ReadData(SimulatedDrive& drive)
{
    return Send(drive, kReceiveDriveData, ReadDataBlock(), 33, 528);
}

// True when neither a byte of the buffer nor the count was written. It does not look at ok, so
// tests that need the failure itself check that separately.
bool Untouched(const Answer& answer)
{
    for (const std::uint8_t b : answer.out) {
        if (b != kUntouched) {
            return false;
        }
    }
    return answer.returned == kUntouchedCount;
}

std::uint32_t LE32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Bytes are widened to int before shifting. The top byte is cast first because a value of 0x80
    // or more shifted by 24 would not fit a signed int. Bytes 00 02 00 00 give 512.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// One table: each row is the command the monitor sends, or that command with one thing wrong.
struct CommandCase {
    const char* what;
    std::uint32_t code;
    // Edits the fresh block before it is sent; Keep leaves it as it is.
    std::function<void(std::vector<std::uint8_t>&)> change;
    // A plain function pointer without parameters, so builders that need arguments are wrapped, as
    // IdentifyOdd does.
    std::vector<std::uint8_t> (*block)();
    std::uint32_t inLength;
    std::uint32_t outLength;
    // Names both the expected outcome and the counter that must stand at 1 afterwards. Refused
    // means that the call has to fail.
    SimulatedCommand expected;
};

std::vector<std::uint8_t> IdentifyOdd()
{
    // An odd drive number goes with 0xB0, an even one with 0xA0; the block also carries the number
    // itself in byte 12.
    return IdentifyBlock(0xB0, 3);
}

void Keep(std::vector<std::uint8_t>&) {}

// Indexes into the block: bytes 0 to 3 are cBufferSize, low byte first, 4 Features, 5 Sector
// count, 7 and 8 Cyl low and high, 9 Device/Head, 12 the drive number and 32 bBuffer. So b[1] = 2
// makes the size 0x0200 = 512, and b[0] = 0x10 with b[1] = 2 makes 0x0210 = 528. Rows for one
// command differ from its "as sent" row in a single respect, so a failure points at the check
// concerned. A new command needs its correct row as well as its wrong ones.
const CommandCase kCommandCases[] = {
    {"ENABLE as sent", kSendDriveCommand, Keep, EnableBlock, 32, 16, SimulatedCommand::Enable},
    {"ENABLE with input length 33", kSendDriveCommand, Keep, EnableBlock, 33, 16, SimulatedCommand::Refused},
    {"ENABLE with output length 528", kSendDriveCommand, Keep, EnableBlock, 32, 528, SimulatedCommand::Refused},
    {"ENABLE through the receive code", kReceiveDriveData, Keep, EnableBlock, 32, 16, SimulatedCommand::Refused},
    {"ENABLE with Device/Head 0xA0", kSendDriveCommand, [](auto& b) { b[9] = 0xA0; }, EnableBlock, 32, 16,
     SimulatedCommand::Refused},
    {"ENABLE with a drive number", kSendDriveCommand, [](auto& b) { b[12] = 3; }, EnableBlock, 32, 16,
     SimulatedCommand::Refused},
    {"ENABLE with cBufferSize 512", kSendDriveCommand, [](auto& b) { b[1] = 2; }, EnableBlock, 32, 16,
     SimulatedCommand::Refused},
    {"READ DATA as sent", kReceiveDriveData, Keep, ReadDataBlock, 33, 528, SimulatedCommand::ReadData},
    {"READ DATA with input length 32", kReceiveDriveData, Keep, ReadDataBlock, 32, 528, SimulatedCommand::Refused},
    {"READ DATA with output length 512", kReceiveDriveData, Keep, ReadDataBlock, 33, 512, SimulatedCommand::Refused},
    {"READ DATA through the send code", kSendDriveCommand, Keep, ReadDataBlock, 33, 528, SimulatedCommand::Refused},
    {"READ DATA with the drive number", kReceiveDriveData, [](auto& b) { b[12] = 3; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with Device/Head 0xB0", kReceiveDriveData, [](auto& b) { b[9] = 0xB0; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with Cyl low 0", kReceiveDriveData, [](auto& b) { b[7] = 0; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with Cyl high 0x4F", kReceiveDriveData, [](auto& b) { b[8] = 0x4F; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with Sector count 0", kReceiveDriveData, [](auto& b) { b[5] = 0; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with Features 0xD8", kReceiveDriveData, [](auto& b) { b[4] = 0xD8; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with the reserved register set", kReceiveDriveData, [](auto& b) { b[11] = 1; }, ReadDataBlock, 33,
     528, SimulatedCommand::Refused},
    {"READ DATA with a reserved word set", kReceiveDriveData, [](auto& b) { b[20] = 1; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with bBuffer set", kReceiveDriveData, [](auto& b) { b[32] = 1; }, ReadDataBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ DATA with cBufferSize 528", kReceiveDriveData, [](auto& b) { b[0] = 0x10; b[1] = 2; }, ReadDataBlock, 33,
     528, SimulatedCommand::Refused},
    {"READ THRESHOLDS as sent", kReceiveDriveData, Keep, ThresholdsBlock, 33, 528, SimulatedCommand::ReadThresholds},
    {"READ THRESHOLDS with Features 0xD2", kReceiveDriveData, [](auto& b) { b[4] = 0xD2; }, ThresholdsBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ THRESHOLDS with the drive number", kReceiveDriveData, [](auto& b) { b[12] = 3; }, ThresholdsBlock, 33,
     528, SimulatedCommand::Refused},
    {"READ THRESHOLDS through the send code", kSendDriveCommand, Keep, ThresholdsBlock, 33, 528,
     SimulatedCommand::Refused},
    {"READ THRESHOLDS with output length 512", kReceiveDriveData, Keep, ThresholdsBlock, 33, 512,
     SimulatedCommand::Refused},
    {"IDENTIFY as sent to odd drive 3", kReceiveDriveData, Keep, IdentifyOdd, 33, 528, SimulatedCommand::Identify},
    {"IDENTIFY with Device/Head 0xA0 to drive 3", kReceiveDriveData, [](auto& b) { b[9] = 0xA0; }, IdentifyOdd, 33,
     528, SimulatedCommand::Refused},
    {"IDENTIFY with drive number 2", kReceiveDriveData, [](auto& b) { b[12] = 2; }, IdentifyOdd, 33, 528,
     SimulatedCommand::Refused},
    {"IDENTIFY with drive number 0", kReceiveDriveData, [](auto& b) { b[12] = 0; }, IdentifyOdd, 33, 528,
     SimulatedCommand::Refused},
    {"IDENTIFY with Features 0xD0", kReceiveDriveData, [](auto& b) { b[4] = 0xD0; }, IdentifyOdd, 33, 528,
     SimulatedCommand::Refused},
    {"IDENTIFY with input length 32", kReceiveDriveData, Keep, IdentifyOdd, 32, 528, SimulatedCommand::Refused},
    {"IDENTIFY through the send code", kSendDriveCommand, Keep, IdentifyOdd, 33, 528, SimulatedCommand::Refused},
    {"SMART_GET_VERSION", 0x00074080, Keep, ReadDataBlock, 33, 528, SimulatedCommand::Refused},
};

TEST(SimulatedDrive, AnswersOnlyTheCommandsAsTheTableHasThem)
{
    for (const CommandCase& c : kCommandCases) {
        // A new drive per row starts all counters at 0, which is what makes the exact count of 1
        // below meaningful.
        SimulatedDrive drive(Describe(kDriveThree));
        std::vector<std::uint8_t> block = c.block();
        c.change(block);
        const Answer answer = Send(drive, c.code, block, c.inLength, c.outLength);
        EXPECT_EQ(answer.ok, c.expected != SimulatedCommand::Refused) << c.what;
        EXPECT_EQ(drive.Count(c.expected), 1u) << c.what;
        if (c.expected == SimulatedCommand::Refused) {
            EXPECT_TRUE(Untouched(answer)) << c.what << ": a refused command leaves output and count alone";
        }
    }
}

TEST(SimulatedDrive, IdentifySelectsEvenDrivesWithA0)
{
    SimulatedDrive drive(Describe("[disk]\nnumber = 2\n"));
    EXPECT_TRUE(Send(drive, kReceiveDriveData, IdentifyBlock(0xA0, 2), 33, 528).ok);
    EXPECT_FALSE(Send(drive, kReceiveDriveData, IdentifyBlock(0xB0, 2), 33, 528).ok);
    // Zero is even too, but the number in the block must be the drive's own, so 0 is refused by
    // drive 2.
    EXPECT_FALSE(Send(drive, kReceiveDriveData, IdentifyBlock(0xA0, 0), 33, 528).ok);
}

TEST(SimulatedDrive, ReadDataAnswersTheOutputLayout)
{
    SimulatedDrive drive(Describe(kDriveThree));
    const Answer answer = ReadData(drive);
    ASSERT_TRUE(answer.ok);
    // The answer is a 16-byte header, made of the 4-byte size and 12 status bytes, followed by the
    // 512-byte sector: 528 in all. The size field counts the sector alone.
    EXPECT_EQ(answer.returned, 528u);
    EXPECT_EQ(LE32(answer.out, 0), 512u) << "cBufferSize";
    for (std::size_t i = 4; i < 16; ++i) {
        EXPECT_EQ(answer.out[i], 0) << "driver status byte " << i;
    }
    const DriveSector& sector = drive.SmartSector();
    EXPECT_TRUE(std::equal(sector.begin(), sector.end(), answer.out.begin() + 16));
    // Entry 0 at sector byte 2: id 9, the counter 10000 in bytes 3 to 10.
    const std::vector<std::uint8_t> entry(answer.out.begin() + 18, answer.out.begin() + 30);
    // Sector byte 2 lies at 16 + 2 = 18 in the answer. 10000 is 0x2710 and is stored low byte
    // first, hence 0x10, 0x27; the flags are 0 as the description gives none.
    EXPECT_EQ(entry, (std::vector<std::uint8_t>{9, 0, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0, 0}));
    unsigned sum = 0;
    for (const std::uint8_t b : sector) {
        sum += b;
    }
    EXPECT_EQ(sum % 256, 0u) << "checksum in byte 511";
}

TEST(SimulatedDrive, IdentifyAnswersTheStringsInAtaOrder)
{
    SimulatedDrive drive(Describe(kDriveThree));
    const Answer answer = Send(drive, kReceiveDriveData, IdentifyOdd(), 33, 528);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.returned, 528u);
    EXPECT_EQ(LE32(answer.out, 0), 512u);
    // The 16 skips the header; 54 to 93 is the model's place in the sector, 20 to 39 the serial
    // number's and 46 to 53 the firmware's.
    const std::string model(answer.out.begin() + 16 + 54, answer.out.begin() + 16 + 94);
    // "SIM MODEL" is cut into pairs and each pair turned round: SI, "M ", MO, DE, "L " become IS,
    // " M", OM, ED, " L". The odd ninth letter is paired with a padding blank.
    EXPECT_EQ(model, "IS MOMED L" + std::string(30, ' ')) << "swapped pairs, padded with spaces";
    const std::string serial(answer.out.begin() + 16 + 20, answer.out.begin() + 16 + 40);
    EXPECT_EQ(serial, "ESIRLA24            ");
    const std::string firmware(answer.out.begin() + 16 + 46, answer.out.begin() + 16 + 54);
    EXPECT_EQ(firmware, "WF 1    ");
}

TEST(SimulatedDrive, EnableAnswersSixteenBytes)
{
    SimulatedDrive drive(Describe(kDriveThree));
    const Answer answer = Send(drive, kSendDriveCommand, EnableBlock(), 32, 16);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.returned, 16u);
    // ENABLE returns no sector, just the 16 header bytes. All must be 0, so the drive has to
    // overwrite the whole marker fill, the size field included.
    EXPECT_EQ(answer.out, std::vector<std::uint8_t>(16, 0));
}

TEST(SimulatedDrive, ShortReadAnswersAnotherByteCount)
{
    SimulatedDrive drive(Describe(std::string(kDriveThree) + "[faults]\nread-bytes 527 1\n"));
    const Answer first = ReadData(drive);
    EXPECT_TRUE(first.ok) << "the control call itself succeeds";
    // A caller that trusts the success alone would miss this fault; it shows in the byte count.
    // The fault names read 1, so the next read is back to 528.
    EXPECT_EQ(first.returned, 527u);
    EXPECT_EQ(ReadData(drive).returned, 528u);
}

TEST(SimulatedDrive, FailedEnable)
{
    SimulatedDrive drive(Describe(std::string(kDriveThree) + "[faults]\nenable-fails\n"));
    const Answer answer = Send(drive, kSendDriveCommand, EnableBlock(), 32, 16);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(Untouched(answer));
    // The command was recognised and then failed by the fault, so it counts as Enable and not as
    // Refused.
    EXPECT_EQ(drive.Count(SimulatedCommand::Enable), 1u);
}

TEST(SimulatedDrive, ReadFailsOnTheKthRead)
{
    SimulatedDrive drive(Describe(std::string(kDriveThree) + "[faults]\nread-fails 2\n"));
    EXPECT_TRUE(ReadData(drive).ok);
    const Answer second = ReadData(drive);
    EXPECT_FALSE(second.ok);
    EXPECT_TRUE(Untouched(second));
    EXPECT_TRUE(ReadData(drive).ok);
    // The failed read uses up its number. Otherwise the third call would be read 2 again and fail
    // as well.
    EXPECT_EQ(drive.Count(SimulatedCommand::ReadData), 3u);
}

TEST(SimulatedDrive, StopsAnsweringFromReadKOn)
{
    SimulatedDrive drive(Describe(std::string(kDriveThree) + "[faults]\nstops-answering 3\n"));
    // IDENTIFY does not count as a read, so the two READ DATA calls after it are reads 1 and 2 and
    // still succeed.
    EXPECT_TRUE(Send(drive, kReceiveDriveData, IdentifyOdd(), 33, 528).ok);
    EXPECT_TRUE(ReadData(drive).ok);
    EXPECT_TRUE(ReadData(drive).ok);
    EXPECT_TRUE(Untouched(ReadData(drive)));
    // From read 3 on the drive is silent for good: later reads, ENABLE, IDENTIFY and the cache
    // query fail too.
    EXPECT_FALSE(ReadData(drive).ok);
    EXPECT_FALSE(Send(drive, kSendDriveCommand, EnableBlock(), 32, 16).ok);
    EXPECT_FALSE(Send(drive, kReceiveDriveData, IdentifyOdd(), 33, 528).ok);
    EXPECT_FALSE(Send(drive, kGetCache, {}, 0, 24).ok);
}

TEST(SimulatedDrive, IdentifyFails)
{
    SimulatedDrive drive(Describe(std::string(kDriveThree) + "[faults]\nidentify-fails\n"));
    EXPECT_TRUE(Untouched(Send(drive, kReceiveDriveData, IdentifyOdd(), 33, 528)));
    // The fault is limited to IDENTIFY; reading the attribute table still works.
    EXPECT_TRUE(ReadData(drive).ok);
}

std::vector<std::uint8_t> EntryOf(const SimulatedDrive& drive, std::size_t slot)
{
    const DriveSector& sector = drive.SmartSector();
    // The table starts at sector byte 2 with 12 bytes per entry, so slot 4 covers bytes 50 to 61.
    // The result is a copy and does not follow later reads.
    return std::vector<std::uint8_t>(sector.begin() + 2 + 12 * slot, sector.begin() + 14 + 12 * slot);
}

TEST(SimulatedDrive, ScriptAgesTheTableFromReadToRead)
{
    SimulatedDrive drive(Describe(std::string(kDriveThree) + R"(
[script]
on 2-    add 208 counter 5     # average erase count rises every read from the second
on 2-/2  add 234 maximum 1     # every second read
on 3     set 233 ecc-fails 1   # an ECC failure on read 3
on 3     set 233 ecc-address 0A0B0C
on 2-3   sub 235 good 1
)"));
    ReadData(drive);
    // 300 is 0x012C, and its low byte 0x2C is 44. The rule starts with read 2, so read 1 must show
    // the described value.
    EXPECT_EQ(EntryOf(drive, 1)[3], 44) << "300 unchanged on read 1";
    ReadData(drive);
    ReadData(drive);
    ReadData(drive);
    // Reads 2, 3 and 4 add 5 each: 300 + 15 = 315. A change takes effect in the read it is named
    // for, not in the one after.
    EXPECT_EQ(EntryOf(drive, 1)[3] | (EntryOf(drive, 1)[4] << 8), 315) << "three reads of +5";
    // Unlike a counter line, these fields are stored high byte first: average 300 is 00 01 2C in
    // entry bytes 4 to 6 and maximum 602 is 00 02 5A in bytes 7 to 9.
    EXPECT_EQ(EntryOf(drive, 2), (std::vector<std::uint8_t>{234, 0, 0, 100, 0, 1, 0x2C, 0, 2, 0x5A, 0, 0}))
        << "maximum 600 + 2 (reads 2 and 4), big-endian";
    // Both rules for read 3 changed the same entry: the fail count 1 is in bytes 4 and 5, the
    // address 0A0B0C in bytes 6 to 8. One rule must not undo the other.
    EXPECT_EQ(EntryOf(drive, 4), (std::vector<std::uint8_t>{233, 0, 0, 0, 0, 1, 0x0A, 0x0B, 0x0C, 0, 0, 0}));
    // "2-3" is a closed range, so 16000 loses 1 at reads 2 and 3 and nothing at read 4.
    EXPECT_EQ(EntryOf(drive, 3)[4] << 16 | EntryOf(drive, 3)[5] << 8 | EntryOf(drive, 3)[6], 15998);
    unsigned sum = 0;
    for (const std::uint8_t b : drive.SmartSector()) {
        sum += b;
    }
    EXPECT_EQ(sum % 256, 0u) << "the checksum follows the changes";
}

TEST(SimulatedDrive, ScriptSaturatesAtTheFieldsLimits)
{
    SimulatedDrive drive(Describe(R"([disk]
number = 0
[smart]
attribute 233 ecc-fails=65534
attribute 235 good=1
[script]
on 1- add 233 ecc-fails 1
on 1- sub 235 good 1
)"));
    for (int i = 0; i < 3; ++i) {
        ReadData(drive);
    }
    // The 16-bit field goes from 65534 to 65535 at read 1 and must stay there at reads 2 and 3;
    // with plain addition it would wrap to 0.
    EXPECT_EQ(EntryOf(drive, 0)[4], 0xFF);
    EXPECT_EQ(EntryOf(drive, 0)[5], 0xFF);
    // The count reaches 0 at read 1, and the two further subtractions must leave it there instead
    // of wrapping to a huge number.
    EXPECT_EQ(EntryOf(drive, 1)[6], 0);
}

TEST(SimulatedDrive, CacheInformationFromTheDescriptionAndKeptAfterASet)
{
    SimulatedDrive drive(Describe("[disk]\nnumber = 1\n[cache]\nwrite = off\nread-retention = 2\n"));
    Answer get = Send(drive, kGetCache, {}, 0, 24);
    ASSERT_TRUE(get.ok);
    EXPECT_EQ(get.returned, 24u);
    EXPECT_EQ(get.out[0], 0) << "ParametersSavable";
    // The text does not mention the read cache, so this is the default, while write = off replaces
    // the default for byte 2.
    EXPECT_EQ(get.out[1], 1) << "ReadCacheEnabled";
    EXPECT_EQ(get.out[2], 0) << "WriteCacheEnabled";
    EXPECT_EQ(LE32(get.out, 4), 2u) << "ReadRetentionPriority";

    // The block just read is changed in two bytes and sent back, so the other fields, such as the
    // retention value 2, must survive the round trip.
    std::vector<std::uint8_t> set = get.out;
    set[1] = 0;
    set[2] = 1;
    const Answer answer = Send(drive, kSetCache, set, 24, 24);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(Send(drive, kGetCache, {}, 0, 24).out, set);
    EXPECT_EQ(drive.Count(SimulatedCommand::SetCacheInformation), 1u);
    // One query at the start and one inside the comparison above.
    EXPECT_EQ(drive.Count(SimulatedCommand::GetCacheInformation), 2u);
}

TEST(SimulatedDrive, CacheFaultsAndSizes)
{
    SimulatedDrive shortInfo(Describe("[disk]\nnumber = 1\n[faults]\ncache-information-short\n"));
    // The call succeeds in full length as far as the buffer goes, but reports 20 bytes instead of
    // the structure's 24.
    EXPECT_EQ(Send(shortInfo, kGetCache, {}, 0, 24).returned, 20u);

    SimulatedDrive refusing(Describe("[disk]\nnumber = 1\n[faults]\ncache-set-refused\n"));
    std::vector<std::uint8_t> set(24, 0);
    EXPECT_FALSE(Send(refusing, kSetCache, set, 24, 24).ok);
    // The refused block was all zeros, so a drive that had stored it anyway would show 0 here.
    EXPECT_EQ(Send(refusing, kGetCache, {}, 0, 24).out[2], 1) << "the write cache stays on";

    EXPECT_FALSE(Send(refusing, kGetCache, {}, 0, 20).ok) << "a buffer too small for the structure";
    EXPECT_FALSE(Send(refusing, kSetCache, set, 20, 24).ok);
}

}  // namespace
