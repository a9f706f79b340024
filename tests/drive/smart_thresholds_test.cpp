/*
 * Tests how a SMART threshold sector is judged and looked up, first on sectors built in memory and
 * passed straight to DecodeSmartThresholds, then through ReadSmartThresholds on a simulated drive.
 * Both ways end in a SmartThresholds whose state tells a valid table from a short, empty, garbage
 * or refused one. The in-memory cases start from one good sector and spoil it. The simulated ones
 * describe the drive in text and install it as the program's device for the length of one read.
 */
#include "drive/smart_commands.h"
#include "drive/smart_thresholds.h"

#include "drive/simulation/simulated_device_io.h"
#include "simulated_test_support.h"
#include "util/debug_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>

namespace {

using Sector = std::array<std::uint8_t, 512>;

// A threshold sector: revision 0x0010, the entries from byte 2, the checksum in byte 511.
Sector ThresholdSector(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> entries)
{
    Sector sector{};
    sector[0] = 0x10;
    std::size_t slot = 0;
    for (const auto& [id, threshold] : entries) {
        // Entries are 12 bytes long, the id first and its threshold next, so the second entry
        // starts at byte 14.
        sector[2 + 12 * slot] = id;
        sector[3 + 12 * slot] = threshold;
        ++slot;
    }
    const unsigned sum = std::accumulate(sector.begin(), sector.end() - 1, 0u);
    // Brings the sum of all 512 bytes to a multiple of 256. For {5, 36}, {9, 0}, {177, 10} the
    // bytes add up to 253 with the revision, so the checksum is 3; a sum already at a multiple
    // gives 0x100, which the cast turns into 0.
    sector[511] = static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
    return sector;
}

// The change is applied to a good sector, and the length is what the decoder is told, whatever the
// array's real size.
struct DecodeCase {
    const char* what;
    std::function<void(Sector&)> change;
    std::size_t length;
    ThresholdsState state;
};

TEST(SmartThresholds, DecodesTheSectorAndRefusesWhatIsNotOne)
{
    // The repeated id and the threshold of 254 correct byte 511 by the same difference, so the
    // checksum still holds and only the rule under test can refuse the sector. Turning id 9 into 5
    // lowers the sum by 4, and the checksum rises from 3 to 7.
    const DecodeCase cases[] = {
        {"as a drive sends it", [](Sector&) {}, 512, ThresholdsState::Valid},
        {"one byte short", [](Sector&) {}, 511, ThresholdsState::Short},
        {"nothing", [](Sector&) {}, 0, ThresholdsState::Short},
        {"all zeros", [](Sector& s) { s.fill(0); }, 512, ThresholdsState::Empty},
        {"a checksum that does not add up", [](Sector& s) { ++s[100]; }, 512, ThresholdsState::Garbage},
        {"an attribute named twice", [](Sector& s) { s[14] = 5; s[511] -= 5 - 9; }, 512, ThresholdsState::Garbage},
        {"a threshold above 253", [](Sector& s) { s[3] = 254; s[511] -= 254 - 36; }, 512, ThresholdsState::Garbage},
        {"all 0xFF", [](Sector& s) { s.fill(0xFF); s[511] = 2; }, 512, ThresholdsState::Garbage},
    };
    for (const DecodeCase& c : cases) {
        Sector sector = ThresholdSector({{5, 36}, {9, 0}, {177, 10}});
        c.change(sector);
        const SmartThresholds thresholds = DecodeSmartThresholds(sector.data(), c.length);
        EXPECT_EQ(thresholds.State(), c.state) << c.what;
        if (c.state != ThresholdsState::Valid) {
            EXPECT_FALSE(thresholds.Threshold(5).has_value()) << c.what << ": nothing is judged by it";
        }
    }
    // A null pointer counts as a short answer even with a full length.
    EXPECT_EQ(DecodeSmartThresholds(nullptr, 512).State(), ThresholdsState::Short);
}

TEST(SmartThresholds, GivesEachAttributeItsThreshold)
{
    const Sector sector = ThresholdSector({{5, 36}, {9, 0}, {177, 10}});
    const SmartThresholds thresholds = DecodeSmartThresholds(sector.data(), sector.size());
    EXPECT_EQ(thresholds.Threshold(5), std::optional<std::uint8_t>(36));
    EXPECT_EQ(thresholds.Threshold(9), std::optional<std::uint8_t>(0)) << "0: never failing, but given";
    EXPECT_EQ(thresholds.Threshold(177), std::optional<std::uint8_t>(10));
    EXPECT_FALSE(thresholds.Threshold(194).has_value());
    EXPECT_FALSE(thresholds.Threshold(0).has_value()) << "id 0 is an unused slot";
}

// Through the simulated drive, which answers only the command exactly as it must be sent.
struct SimulatedCase {
    const char* what;
    const char* description;
    ThresholdsState state;
};

TEST(SmartThresholds, ReadThroughTheSimulatedDrive)
{
    // Leaving out the [thresholds] section makes the drive refuse the command, while an empty
    // section gives a table without entries.
    const SimulatedCase cases[] = {
        {"thresholds given", "[thresholds]\nthreshold 5 36\nthreshold 177 10\n", ThresholdsState::Valid},
        {"no thresholds: refused", "", ThresholdsState::Refused},
        {"a short answer", "[thresholds]\nthreshold 5 36\n[faults]\nthreshold-bytes 300\n", ThresholdsState::Short},
        {"an empty table", "[thresholds]\n", ThresholdsState::Empty},
        {"a raw sector of garbage", "[thresholds]\nsector = 10 00 05 24 05 24\nsector = ", ThresholdsState::Garbage},
    };
    for (const SimulatedCase& c : cases) {
        std::string text = std::string("[disk]\nnumber = 4\n") + c.description;
        // Completes the open "sector = " line: 6 bytes are given above and 506 follow, 512 in all.
        // They add up to 8700, which leaves 252 modulo 256 instead of 0.
        if (c.state == ThresholdsState::Garbage) {
            text += std::string(506 * 2, '1') + "\n";  // 0x11 repeated: the checksum fails
        }
        SimulatedDeviceIo io;
        ASSERT_TRUE(io.AddDrive(Describe(text))) << c.what;
        // Installed only after the ASSERT, which could leave the test early, and taken out right
        // after the read, because io is destroyed at the end of each pass.
        UseDeviceIo(&io);
        ScopedDebugCapture trace;
        const SmartThresholds thresholds = ReadSmartThresholds(4);
        UseDeviceIo(nullptr);
        EXPECT_EQ(thresholds.State(), c.state) << c.what;
        EXPECT_EQ(io.Drive(4)->Count(SimulatedCommand::ReadThresholds), 1u) << c.what;
        // This counter is separate from the Refused state: a drive without thresholds still counts
        // a ReadThresholds command.
        EXPECT_EQ(io.Drive(4)->Count(SimulatedCommand::Refused), 0u) << c.what << ": sent exactly as the table has it";
        if (c.state == ThresholdsState::Refused) {
            EXPECT_TRUE(trace.Texts().empty()) << "a drive without thresholds is no fault";
        }
        if (c.state == ThresholdsState::Valid) {
            EXPECT_EQ(thresholds.Threshold(177), std::optional<std::uint8_t>(10));
        }
    }
}

}  // namespace
