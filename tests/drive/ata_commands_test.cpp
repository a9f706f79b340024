/*
 * Compares the ATA command blocks with byte images laid out by hand, so a wrong register, field
 * order or stray padding shows as a differing byte. Block builds the expected image and Bytes
 * exposes the real one.
 */
#include "drive/ata_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the whole structure, so its size is compared along with its contents: padding would make
// it longer than 33 bytes.
std::vector<std::uint8_t> Bytes(const ata::SENDCMDINPARAMS& in)
{
    std::vector<std::uint8_t> bytes(sizeof in);
    std::memcpy(bytes.data(), &in, sizeof in);
    return bytes;
}

// 33 bytes: cBufferSize (LE), the eight registers, drive number, then zeros.
std::vector<std::uint8_t> Block(std::uint32_t size, std::vector<std::uint8_t> regs, std::uint8_t drive)
{
    std::vector<std::uint8_t> bytes(33, 0);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 512 becomes 0, 2, 0, 0.
        bytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    for (std::size_t i = 0; i < regs.size(); ++i) {
        // The tests pass seven registers; the eighth keeps its zero.
        bytes[4 + i] = regs[i];
    }
    bytes[12] = drive;
    return bytes;
}

TEST(AtaCommands, EnableAndReadDataBlocks)
{
    EXPECT_EQ(Bytes(ata::MakeEnableSmartCommand()), Block(0, {0xD8, 1, 1, 0x4F, 0xC2, 0x00, 0xB0}, 0));
    EXPECT_EQ(Bytes(ata::MakeReadSmartDataCommand()), Block(512, {0xD0, 1, 1, 0x4F, 0xC2, 0x00, 0xB0}, 0));
}

TEST(AtaCommands, IdentifySelectsTheDriveByParityAndLowByte)
{
    EXPECT_EQ(Bytes(ata::MakeIdentifyDeviceCommand(0)), Block(512, {0, 0, 0, 0, 0, 0xA0, 0xEC}, 0));
    EXPECT_EQ(Bytes(ata::MakeIdentifyDeviceCommand(1)), Block(512, {0, 0, 0, 0, 0, 0xB0, 0xEC}, 1));
    EXPECT_EQ(Bytes(ata::MakeIdentifyDeviceCommand(2)), Block(512, {0, 0, 0, 0, 0, 0xA0, 0xEC}, 2));
    // 0x103 is odd, which selects 0xB0, and only its low byte 0x03 fits the drive number field.
    EXPECT_EQ(Bytes(ata::MakeIdentifyDeviceCommand(0x103)), Block(512, {0, 0, 0, 0, 0, 0xB0, 0xEC}, 0x03));
}

TEST(AtaCommands, BufferSizeIsLittleEndian)
{
    ata::SENDCMDOUTPARAMS out{};
    ata::SetBufferSize(out, 0x01020304);
    EXPECT_EQ(out.cBufferSize[0], 0x04);
    EXPECT_EQ(out.cBufferSize[3], 0x01);
    EXPECT_EQ(ata::BufferSize(out), 0x01020304u);
    EXPECT_EQ(ata::BufferSize(ata::MakeReadSmartDataCommand()), 512u);
}

}  // namespace
