/*
 * Checks which controller is recognised from the attribute ids in a SMART sector. AddIds appends a
 * group of ids to a sector under construction, and the finished data goes to DetectController. A
 * controller needs its complete set of ids; the JMF set is tried first and also needs six digits
 * in attribute 232, after which the Barefoot set still has its chance.
 */
#include "drive/controller_detection.h"

#include "tests/support/smart_sector_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Id 12 is in both sets, so it cannot tell the controllers apart.
const std::vector<int> kJmfIds = {12, 229, 232, 233, 234, 235};
const std::vector<int> kBarefootIds = {1,   9,   12,  184, 195, 196, 197, 198, 199, 200,
                                       201, 202, 203, 204, 205, 206, 207, 208, 209};

// Attribute 232 carries its firmware date as six ASCII digits on JMF drives.
void AddIds(SmartSectorBuilder& sector, const std::vector<int>& ids, const std::string& date = "080825")
{
    for (int id : ids) {
        if (id == 232) {
            // Reads six characters of the date unchecked, so a shorter text must not be passed.
            sector.Entry(232, 4, {std::uint8_t(date[0]), std::uint8_t(date[1]), std::uint8_t(date[2]),
                                  std::uint8_t(date[3]), std::uint8_t(date[4]), std::uint8_t(date[5]), 4, 8});
        } else {
            sector.Entry(static_cast<std::uint8_t>(id), 3, {100, 100});
        }
    }
}

// Drops the first occurrence. The id has to be in the list, because erasing at the end position is
// undefined.
std::vector<int> Without(std::vector<int> ids, int id)
{
    ids.erase(std::find(ids.begin(), ids.end(), id));
    return ids;
}

TEST(DetectController, BySetsOfIds)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> groups;
        ControllerCode expected;
    };
    // The mixed cases fix the precedence: with both sets present JMF wins even when its ids come
    // last, but an incomplete JMF set does not block Barefoot.
    const Case cases[] = {
        {"JMF set", {kJmfIds}, ControllerCode::JMicron},
        {"JMF set without 235", {Without(kJmfIds, 235)}, ControllerCode::None},
        {"JMF set without 235, Barefoot set", {Without(kJmfIds, 235), kBarefootIds}, ControllerCode::Barefoot},
        {"both sets: JMF first", {kBarefootIds, kJmfIds}, ControllerCode::JMicron},
        {"Barefoot set with more ids", {{190, 194}, kBarefootIds, {211, 212}}, ControllerCode::Barefoot},
        {"Barefoot set without 209", {Without(kBarefootIds, 209)}, ControllerCode::None},
        {"Barefoot set without 1", {Without(kBarefootIds, 1)}, ControllerCode::None},
        {"order and repeats do not matter", {{235, 234, 12, 12}, {233, 232, 229}}, ControllerCode::JMicron},
        {"nothing", {}, ControllerCode::None},
    };
    for (const Case& c : cases) {
        // A new sector for each case, so no ids carry over from the one before.
        SmartSectorBuilder sector;
        for (const auto& group : c.groups) {
            AddIds(sector, group);
        }
        EXPECT_EQ(DetectController(sector.Data()), c.expected) << c.name;
    }
}

TEST(DetectController, JmfNeedsTheFirmwareDateDigits)
{
    struct Case {
        const char* date;
        bool withBarefoot;
        ControllerCode expected;
    };
    // Other makers' drives report all six JMF ids with other meanings.
    const Case cases[] = {
        {"080825", false, ControllerCode::JMicron}, {"000000", false, ControllerCode::JMicron},
        {"08082A", false, ControllerCode::None},    {"08/825", false, ControllerCode::None},
        {"\0\0\0\0\0\0", false, ControllerCode::None},
        {"\xFF\xFF\xFF\xFF\xFF\xFF", true, ControllerCode::Barefoot},
    };
    for (const Case& c : cases) {
        SmartSectorBuilder sector;
        // The explicit length keeps the six NUL bytes, which would otherwise end the text at once.
        // The slash in "08/825" comes directly before '0' in ASCII and so tests the lower border
        // of the digit check.
        AddIds(sector, kJmfIds, std::string(c.date, 6));
        if (c.withBarefoot) {
            AddIds(sector, kBarefootIds);
        }
        EXPECT_EQ(DetectController(sector.Data()), c.expected) << std::string(c.date, 6);
    }
}

// An id may occur twice, and the later entry overrides the earlier one. Both orders are tried, so
// taking the first entry, or accepting any entry with digits, would fail one half.
TEST(DetectController, TheLast232DecidesAsInDecoding)
{
    SmartSectorBuilder digitsLast;
    AddIds(digitsLast, {232}, "ABCDEF");
    AddIds(digitsLast, kJmfIds, "090102");
    EXPECT_EQ(DetectController(digitsLast.Data()), ControllerCode::JMicron);

    SmartSectorBuilder lettersLast;
    AddIds(lettersLast, kJmfIds, "090102");
    AddIds(lettersLast, {232}, "ABCDEF");
    EXPECT_EQ(DetectController(lettersLast.Data()), ControllerCode::None);
}

TEST(DetectController, AllFFSectorIsNoSupportedController)
{
    // Each id byte reads as 255, which belongs to neither set.
    EXPECT_EQ(DetectController(SmartSectorBuilder().Fill(0xFF).Data()), ControllerCode::None);
}

}  // namespace
