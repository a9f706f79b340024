#pragma once
// Shared by the tests of the simulated drives and the drive set: descriptions from text, and
// the command blocks written out byte by byte as the command table gives them.
#include "drive/simulation/drive_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Drive 2: every read adds one to the average erase count and two to the good blocks.
inline const char* const kJmfDrive = R"([disk]
number = 2
size = 32017047552
model = JMF DISK
[identify]
model = SIM JMF
serial = JMF0001
firmware = 1.10
[smart]
attribute 12 current=100 power-cycles=287
attribute 229 current=100 flash-id=ECD755B6780000
attribute 232 current=100 date=080512 channels=4 banks=2
attribute 233 current=100 ecc-fails=0
attribute 234 current=100 average=186 maximum=243
attribute 235 current=100 good=8120 system=160
[script]
on 1- add 234 average 1
)";

// Drive 3: every read adds one to the power-on hours.
inline const char* const kBarefootDrive = R"([disk]
number = 3
size = 64023257088
[identify]
model = SIM BAREFOOT
serial = SIMBF0001
[smart]
counter 1 0
counter 9 1824
counter 12 613
counter 184 97
counter 195 0
counter 196 0
counter 197 0
counter 198 0
counter 199 0
counter 200 0
counter 201 0
counter 202 0
counter 203 0
counter 204 0
counter 205 10000
counter 206 12
counter 207 61
counter 208 31
counter 209 99
[script]
on 1- add 9 counter 1
)";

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

inline std::vector<std::uint8_t> ThresholdsBlock()
{
    return CommandBlock(512, {0xD1, 1, 1, 0x4F, 0xC2, 0x00, 0xB0}, 0);
}

inline std::vector<std::uint8_t> IdentifyBlock(std::uint8_t deviceHead, std::uint8_t driveNumber)
{
    return CommandBlock(512, {0, 0, 0, 0, 0, deviceHead, 0xEC}, driveNumber);
}
