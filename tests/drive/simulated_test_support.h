#pragma once
// Shared by the tests of the simulated drives and the drive set: descriptions from text, and
// the command blocks written out byte by byte as the command table gives them.
#include "drive/drive_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

inline DriveDescription Describe(const std::string& text)
{
    DriveDescription drive;
    std::string error;
    EXPECT_TRUE(ParseDriveDescription(text, "test.drive", drive, error)) << error;
    return drive;
}

// The 33 bytes of a SENDCMDINPARAMS: cBufferSize (LE), Features, Sector count, Sector number,
// Cyl low, Cyl high, Device/Head, Command, reserved, drive number, then zeros.
inline std::vector<std::uint8_t> CommandBlock(std::uint32_t bufferSize, std::vector<std::uint8_t> registers,
                                              std::uint8_t driveNumber)
{
    std::vector<std::uint8_t> block(33, 0);
    for (int i = 0; i < 4; ++i) {
        block[i] = static_cast<std::uint8_t>(bufferSize >> (8 * i));
    }
    for (std::size_t i = 0; i < registers.size() && i < 7; ++i) {
        block[4 + i] = registers[i];
    }
    block[12] = driveNumber;
    return block;
}

constexpr std::uint32_t kSendDriveCommand = 0x0007C084;
constexpr std::uint32_t kReceiveDriveData = 0x0007C088;

inline std::vector<std::uint8_t> EnableBlock()
{
    return CommandBlock(0, {0xD8, 1, 1, 0x4F, 0xC2, 0x00, 0xB0}, 0);
}

inline std::vector<std::uint8_t> ReadDataBlock()
{
    return CommandBlock(512, {0xD0, 1, 1, 0x4F, 0xC2, 0x00, 0xB0}, 0);
}

inline std::vector<std::uint8_t> IdentifyBlock(std::uint8_t deviceHead, std::uint8_t driveNumber)
{
    return CommandBlock(512, {0, 0, 0, 0, 0, deviceHead, 0xEC}, driveNumber);
}
