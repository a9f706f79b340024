/*
 * Feeds drive descriptions to the parser and checks either the fields and raw sectors it builds or
 * the error text it gives back. Valid texts mostly go through the helper Describe; texts meant to
 * be refused go straight to ParseDriveDescription, which returns false and fills the error string.
 * LoadDriveDescription is tested with real files, some written to a temporary folder and some
 * shipped in the "sim" folder beside the executable, so that folder and its README.md must be in
 * place before the tests run.
 */
#include "drive/simulation/drive_description.h"

#include "simulated_test_support.h"
#include "tests/support/temp_folder.h"
#include "util/exe_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(DriveDescription, ReadsEverySection)
{
    const DriveDescription drive = Describe(R"(# a comment line
[disk]
number = 5            # trailing comment
size = 0x10000
model = "Disk #1 "
scsi-port = 2
scsi-target = 7

[identify]
model = M
serial = "  S"
firmware = F

[smart]
revision = 0x0010
entry 01 02 03 04 05 06 07 08 09 0A 0B 0C
entry 000000000000000000000000
counter 199 0x0102030405060708 flags=0x0032
attribute 232 current=100 date=080825 channels=4 banks=8
attribute 229 flash-id=ECD755B6780000

[script]
on 2-/3 add 199 counter 1

[faults]
read-bytes 527 4-6
read-fails 9
stops-answering 20
enable-fails

[cache]
savable = on
write = off
prefetch-maximum = 0xFFFF
)");
    EXPECT_EQ(drive.disk.driveNumber, 5);
    // Sizes may be written in hexadecimal: 0x10000 is 65536 bytes, that is 128 sectors of 512, the
    // number that IDENTIFY must show below.
    EXPECT_EQ(drive.disk.size, 0x10000);
    EXPECT_EQ(drive.disk.model, L"Disk #1 ") << "quotes keep '#' and blanks";
    EXPECT_EQ(drive.disk.scsiPort, 2);
    EXPECT_EQ(drive.disk.scsiTargetId, 7);

    // ATA strings hold two characters per 16-bit word with the first in the high byte. The model
    // starts at byte 54, so "M" lands in byte 55 and the padding blank in byte 54.
    EXPECT_EQ(drive.identify[55], 'M');
    EXPECT_EQ(drive.identify[54], ' ');
    // The serial number starts at byte 20. Its two blanks fill bytes 21 and 20, and "S", the third
    // character, goes to byte 23, the high half of the next word.
    EXPECT_EQ(drive.identify[21], ' ') << "serial keeps its leading blanks";
    EXPECT_EQ(drive.identify[23], 'S');
    // 0xA5 in the low byte of word 255 says that byte 511 is a checksum, chosen so that all 512
    // bytes add up to a multiple of 256.
    EXPECT_EQ(drive.identify[510], 0xA5);
    EXPECT_EQ(drive.identify[200], 128) << "48-bit sector count of 64 KiB in words 100 to 103";
    EXPECT_EQ(drive.identify[164] & 1, 1) << "S.M.A.R.T. supported (word 82 bit 0)";
    unsigned sum = 0;
    for (const std::uint8_t b : drive.identify) {
        sum += b;
    }
    EXPECT_EQ(sum % 256, 0u) << "IDENTIFY checksum";

    // The revision fills bytes 0 and 1, low byte first. The table follows from byte 2 in entries
    // of 12 bytes, so slots 0 to 4 start at bytes 2, 14, 26, 38 and 50.
    EXPECT_EQ(drive.smart[0], 0x10);
    EXPECT_EQ(std::vector<std::uint8_t>(drive.smart.begin() + 2, drive.smart.begin() + 14),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(drive.smart[14], 0) << "an empty slot";
    // Slot 2 shows a counter line's layout: the id, the flags 0x0032 low byte first, the value in
    // eight bytes low byte first, and a zero at the end.
    EXPECT_EQ(std::vector<std::uint8_t>(drive.smart.begin() + 26, drive.smart.begin() + 38),
              (std::vector<std::uint8_t>{199, 0x32, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Slot 3 starts at byte 38. The date is kept as six ASCII digits in entry bytes 4 to 9,
    // followed by channels in byte 10 and banks in byte 11.
    EXPECT_EQ(std::string(drive.smart.begin() + 42, drive.smart.begin() + 48), "080825");
    EXPECT_EQ(drive.smart[48], 4);
    EXPECT_EQ(drive.smart[49], 8);
    EXPECT_EQ(drive.smart[50], 229);
    // The flash id starts at entry byte 5, so slot 4 has its first byte, 0xEC, at 50 + 5 = 55 and
    // its fifth, 0x78, at 59.
    EXPECT_EQ(drive.smart[55], 0xEC);
    EXPECT_EQ(drive.smart[59], 0x78);

    ASSERT_EQ(drive.script.size(), 1u);
    // The script line names attribute 199, and the parser turns that into the slot where the id
    // stands. It is slot 2 because the raw entry and the empty one take slots 0 and 1.
    EXPECT_EQ(drive.script[0].slot, 2u);
    // "2-/3" starts at read 2 and goes on in steps of three: 2, 5, 8 and so on, so 5 belongs to it
    // and 4 does not.
    EXPECT_TRUE(drive.script[0].reads.Contains(5));
    EXPECT_FALSE(drive.script[0].reads.Contains(4));

    ASSERT_EQ(drive.faults.shortReads.size(), 1u);
    EXPECT_EQ(drive.faults.shortReads[0].bytes, 527u);
    EXPECT_TRUE(drive.faults.shortReads[0].reads.Contains(6));
    EXPECT_FALSE(drive.faults.shortReads[0].reads.Contains(7));
    EXPECT_EQ(drive.faults.stopsAnsweringFrom, 20u);
    EXPECT_TRUE(drive.faults.enableFails);
    EXPECT_FALSE(drive.faults.identifyFails);

    // The cache section becomes a 24-byte block: byte 0 is savable, byte 1 the read cache, byte 2
    // the write cache, and prefetch-maximum takes the two bytes from 18.
    EXPECT_EQ(drive.cache[0], 1);
    EXPECT_EQ(drive.cache[1], 1) << "the read cache is on unless said otherwise";
    EXPECT_EQ(drive.cache[2], 0);
    EXPECT_EQ(drive.cache[18], 0xFF);
    EXPECT_EQ(drive.cache[19], 0xFF);
}

// Raw sector lines are joined in order until they make up 512 bytes. Named keys and entries are
// then laid over them, and what they do not touch must stay as given.
TEST(DriveDescription, RawSectorsAreTakenAsTheyStand)
{
    std::string identify = "[disk]\nnumber = 0\n[identify]\n";
    std::string smart = "[smart]\n";
    for (int line = 0; line < 16; ++line) {
        // 64 hexadecimal digits are 32 bytes, and 16 such lines make the 512 bytes of a sector.
        // The first line is all "4", so IDENTIFY bytes 0 to 31 are 0x44.
        identify += "sector = " + std::string(64, line == 0 ? '4' : '0') + "\n";
        smart += "sector = " + std::string(64, '0') + "\n";
    }
    const DriveDescription drive = Describe(identify + "model = AB\n" + smart + "entry 09 00 00 64 64 01 00 00 00 00 00 00\n");
    EXPECT_EQ(drive.identify[0], 0x44);
    EXPECT_EQ(drive.identify[54], 'B') << "the strings go over the raw sector";
    EXPECT_EQ(drive.identify[510], 0) << "a raw sector without the signature keeps word 255";
    EXPECT_EQ(drive.smart[0], 0) << "the revision stays as the raw sector has it";
    EXPECT_EQ(drive.smart[2], 9);
    // The entry adds 0x09 + 0x64 + 0x64 + 0x01 = 0xD2 to a sector of zeros, so byte 511 must
    // become 0x100 - 0xD2 = 0x2E for the sum to stay a multiple of 256.
    EXPECT_EQ(drive.smart[511], 0x2E) << "a valid checksum (all zeros) is kept valid";
}

struct BadCase {
    const char* text;
    // The beginning of the expected message, not necessarily all of it.
    const char* error;
};

const BadCase kBadCases[] = {
    {"number = 1", "test.drive:1: text before the first section"},
    {"[disk]\n[drive]", "test.drive:2: unknown section [drive]"},
    {"[disk]\nnumber = 100", "test.drive:2: number: a drive number from 0 to 99"},
    {"[disk]\nnumber = -1", "test.drive:2: number:"},
    {"[disk]\nnumber 1", "test.drive:2: expected \"key = value\""},
    {"[disk]\nnumber = 1\nnumber = 2", "test.drive:3: number is given twice"},
    {"[disk]\nnumber = 1\nsize = 99999999999999999999", "test.drive:3: size:"},
    {"[disk]\nnumber = 1\nsize = 12ab", "test.drive:3: size:"},
    {"[disk]\nnumber = 1\nmodel = \"open", "test.drive:3: model:"},
    {"[disk]\nnumber = 1\ncolour = red", "test.drive:3: unknown key colour in [disk]"},
    {"[disk]\nsize = 5", "test.drive: the [disk] section needs a number"},
    {"[disk]\nnumber = 1\n[identify]\nserial = \x01", "test.drive:4: serial: printable ASCII"},
    {"[disk]\nnumber = 1\n[identify]\nsector = 0G", "test.drive:4: sector: pairs of hexadecimal digits"},
    {"[disk]\nnumber = 1\n[identify]\nsector = 00 0", "test.drive:4: sector: pairs"},
    {"[disk]\nnumber = 1\n[identify]\nsector = 0000", "test.drive:4: sector: 512 bytes expected, 2 given"},
    {"[disk]\nnumber = 1\n[smart]\nentry 01 02", "test.drive:4: entry: 12 bytes"},
    {"[disk]\nnumber = 1\n[smart]\ncounter 0 5", "test.drive:4: an attribute id from 1 to 255"},
    {"[disk]\nnumber = 1\n[smart]\ncounter 256 5", "test.drive:4: an attribute id from 1 to 255"},
    {"[disk]\nnumber = 1\n[smart]\ncounter 9", "test.drive:4: counter: a value expected"},
    {"[disk]\nnumber = 1\n[smart]\ncounter 9 18446744073709551616", "test.drive:4: counter: a number up to"},
    {"[disk]\nnumber = 1\n[smart]\nattribute 9 current=256", "test.drive:4: current: a number up to 255"},
    {"[disk]\nnumber = 1\n[smart]\nattribute 9 average=5", "test.drive:4: field average belongs to attribute 234"},
    {"[disk]\nnumber = 1\n[smart]\nattribute 9 colour=5", "test.drive:4: \"colour=5\": a field as name=value"},
    {"[disk]\nnumber = 1\n[smart]\nattribute 232 date=08082", "test.drive:4: date: 6 digits expected"},
    {"[disk]\nnumber = 1\n[smart]\nattribute 232 date=0808a5", "test.drive:4: date: 6 digits expected"},
    {"[disk]\nnumber = 1\n[smart]\nattribute 229 flash-id=ECD7", "test.drive:4: flash-id: 7 bytes"},
    {"[disk]\nnumber = 1\n[smart]\nvalue 9 5", "test.drive:4: expected an entry, counter or attribute line"},
    {"[disk]\nnumber = 1\n[smart]\nrevision = 65536", "test.drive:4: revision:"},
    {"[disk]\nnumber = 1\n[script]\non 0 add 9 counter 1", "test.drive:4: \"0\": reads as K"},
    {"[disk]\nnumber = 1\n[script]\non 5-3 add 9 counter 1", "test.drive:4: \"5-3\": reads as K"},
    {"[disk]\nnumber = 1\n[script]\non 5-/0 add 9 counter 1", "test.drive:4: \"5-/0\": reads as K"},
    {"[disk]\nnumber = 1\n[script]\non 1 double 9 counter 1", "test.drive:4: expected \"on READS"},
    {"[disk]\nnumber = 1\n[script]\non 1 add 9 counter", "test.drive:4: expected \"on READS"},
    {"[disk]\nnumber = 1\n[script]\non 1 add 9 counter x", "test.drive:4: counter: a number up to"},
    {"[disk]\nnumber = 1\n[script]\non 1 add 229 flash-id 00", "test.drive:4: flash-id is not a number"},
    {"[disk]\nnumber = 1\n[script]\non 1 set 9 worst 1\n[smart]\ncounter 12 1",
     "test.drive:4: attribute 9 is not in the table"},
    {"[disk]\nnumber = 1\n[faults]\nexplodes", "test.drive:4: unknown fault explodes"},
    {"[disk]\nnumber = 1\n[faults]\nread-bytes 528 1", "test.drive:4: expected \"read-bytes COUNT READS\""},
    {"[disk]\nnumber = 1\n[faults]\nread-fails", "test.drive:4: expected \"read-fails READS\""},
    {"[disk]\nnumber = 1\n[faults]\nstops-answering 0", "test.drive:4: expected \"stops-answering READ\""},
    {"[disk]\nnumber = 1\n[faults]\nenable-fails 3", "test.drive:4: enable-fails takes nothing more"},
    {"[disk]\nnumber = 1\n[cache]\nwrite = yes", "test.drive:4: write: on or off expected"},
    {"[disk]\nnumber = 1\n[cache]\nread-retention = 4294967296", "test.drive:4: read-retention: a number of 32 bits"},
    {"[disk]\nnumber = 1\n[cache]\nbytes = 00", "test.drive:4: bytes: the 24 bytes"},
};

TEST(DriveDescription, BadLinesNameTheFileAndTheLine)
{
    for (const BadCase& c : kBadCases) {
        DriveDescription drive;
        std::string error;
        EXPECT_FALSE(ParseDriveDescription(c.text, "test.drive", drive, error)) << c.text;
        // substr cuts the message to the length of the expected beginning. A message shorter than
        // that is taken whole, so it fails the comparison and does not throw.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

// The model field has 40 bytes: 41 characters are refused, not cut, and 40 just fit. The second
// call reuses the same objects, so a refusal must not spoil a later parse.
TEST(DriveDescription, TextsLongerThanTheirFieldsAreRefused)
{
    DriveDescription drive;
    std::string error;
    EXPECT_FALSE(ParseDriveDescription("[disk]\nnumber = 1\n[identify]\nmodel = " + std::string(41, 'x'),
                                       "test.drive", drive, error));
    EXPECT_EQ(error, "test.drive:4: model: printable ASCII text of at most 40 characters expected");
    EXPECT_TRUE(ParseDriveDescription("[disk]\nnumber = 1\n[identify]\nmodel = " + std::string(40, 'x'),
                                      "test.drive", drive, error));
}

TEST(DriveDescription, AThirtyFirstEntryIsRefused)
{
    std::string text = "[disk]\nnumber = 1\n[smart]\n";
    for (int id = 1; id <= 31; ++id) {
        text += "counter " + std::to_string(id) + " 0\n";
    }
    DriveDescription drive;
    std::string error;
    EXPECT_FALSE(ParseDriveDescription(text, "test.drive", drive, error));
    EXPECT_EQ(error, "test.drive:34: the attribute table holds 30 entries");
}

TEST(DriveDescription, WindowsLineEndsAndAByteOrderMark)
{
    // The byte order mark must be skipped or the first line would not start with "[", and the
    // carriage returns dropped or the model would be "X\r". The escape \xBF ends before "["
    // because that is no hexadecimal digit.
    const DriveDescription drive = Describe("\xEF\xBB\xBF[disk]\r\nnumber = 7\r\nmodel = X\r\n");
    EXPECT_EQ(drive.disk.driveNumber, 7);
    EXPECT_EQ(drive.disk.model, L"X");
}

TEST(DriveDescription, ShippedDrivesLoad)
{
    const std::filesystem::path folder = std::filesystem::path(GetExeDirectory()) / "sim";
    const char* const files[] = {"barefoot_64gb.drive", "jmf602_32gb.drive", "other_ssd_80gb.drive",
                                 "usb_disk_500gb.drive"};
    for (const char* file : files) {
        DriveDescription drive;
        std::string error;
        EXPECT_TRUE(LoadDriveDescription((folder / file).wstring(), drive, error)) << error;
        // The source is the bare file name without its folder, and the error for a missing file
        // below uses that short name too.
        EXPECT_EQ(drive.source, file);
        EXPECT_GT(drive.disk.size, 0);
    }
    DriveDescription drive;
    std::string error;
    EXPECT_FALSE(LoadDriveDescription((folder / "missing.drive").wstring(), drive, error));
    EXPECT_EQ(error, "missing.drive: cannot be read");
}

// A file is read whole up to the largest size; one byte more is refused before it is parsed.
TEST(DriveDescription, LargestFileIsReadWholeAndOneByteMoreRefused)
{
    const TempFolder folder;
    const std::string drive = "[disk]\nnumber = 3\nmodel = X\n";
    // The 2 stands for "# ", so drive text, mark and padding together are exactly the largest
    // size. As the padding is a comment, the bigger file would parse too; its size alone must
    // refuse it.
    const std::string padding(kMaximumDescriptionSize - drive.size() - 2, 'x');
    WriteBytes(folder.File(L"largest.drive"), drive + "# " + padding);
    WriteBytes(folder.File(L"larger.drive"), drive + "# " + padding + "x");

    DriveDescription loaded;
    std::string error;
    EXPECT_TRUE(LoadDriveDescription(folder.File(L"largest.drive").wstring(), loaded, error)) << error;
    EXPECT_EQ(loaded.disk.driveNumber, 3);
    EXPECT_FALSE(LoadDriveDescription(folder.File(L"larger.drive").wstring(), loaded, error));
    EXPECT_EQ(error, "larger.drive: larger than 1 MB");
}

}  // namespace

namespace {

// The example of sim/README.md, as a person would copy it: its indented block.
std::string ReadmeExample()
{
    // If the file cannot be opened, getline fails at once and the result is empty, which the test
    // catches before parsing.
    std::ifstream readme(std::filesystem::path(GetExeDirectory()) / "sim" / "README.md");
    std::string line;
    // Reads up to and including the heading. Without that heading the file is used up here and the
    // example stays empty.
    while (std::getline(readme, line) && line != "## A complete example") {
    }
    std::string example;
    bool started = false;
    while (std::getline(readme, line)) {
        if (line.compare(0, 4, "    ") == 0) {
            example += line.substr(4) + "\n";
            started = true;
        } else if (!line.empty() && started) {
            // The first unindented text after the block ends it; text between the heading and the
            // block is passed over because nothing has started yet.
            break;
        } else if (started) {
            // Blank lines inside the block are kept, since the error message checked below counts
            // lines and would otherwise name a smaller number.
            example += "\n";
        }
    }
    return example;
}

TEST(DriveDescription, TheReadmeExampleLoadsAndItsMistakeIsReportedAsDocumented)
{
    const std::string example = ReadmeExample();
    ASSERT_FALSE(example.empty());
    const DriveDescription drive = Describe(example);
    EXPECT_EQ(drive.disk.driveNumber, 4);
    EXPECT_EQ(drive.disk.model, L"EXAMPLE JM 64GB ATA Device");
    // Byte 14 is the id of slot 1, and byte 19 is its entry byte 5, where the flash id begins.
    EXPECT_EQ(drive.smart[14], 229);
    EXPECT_EQ(drive.smart[19], 0x98);
    EXPECT_EQ(drive.script.size(), 5u);
    EXPECT_EQ(drive.faults.stopsAnsweringFrom, 40u);
    EXPECT_EQ(drive.cache[2], 0);

    std::string mistaken = example;
    const std::string good = "flash-id=98D79432760000";
    // The README must contain this exact text. Without the check, replace would get npos as its
    // position and throw.
    ASSERT_NE(mistaken.find(good), std::string::npos);
    // Fields are separated by blanks, so flash-id is left with 98D7, two bytes of the seven it
    // needs.
    mistaken.replace(mistaken.find(good), good.size(), "flash-id=98D7 9432 760000");
    DriveDescription ignored;
    std::string error;
    EXPECT_FALSE(ParseDriveDescription(mistaken, "example.drive", ignored, error));
    EXPECT_EQ(error, "example.drive:14: flash-id: 7 bytes in hexadecimal expected");
}

}  // namespace
