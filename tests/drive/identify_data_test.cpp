/*
 * Checks how texts are taken out of an ATA IDENTIFY sector, where the two characters of each pair
 * are stored swapped. AtaField builds such fields from readable text; ExtractIdentifyField swaps
 * them back in place, trims them and returns the text, and ExtractIdentifyTexts does so for model,
 * firmware and serial number at their fixed offsets.
 */
#include "drive/identify_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A field as the drive stores it: the text given in reading order, each byte pair swapped.
std::vector<std::uint8_t> AtaField(const std::string& text)
{
    std::vector<std::uint8_t> field(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // i ^ 1 exchanges 0 with 1, 2 with 3 and so on, so "V1.0" is stored as "1V0.". The text
        // needs an even length, or the last index would lie past the end.
        field[i ^ 1] = static_cast<std::uint8_t>(text[i]);
    }
    return field;
}

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

TEST(IdentifyField, SwapAndTrimming)
{
    struct Case {
        const char* name;
        std::string field;  // reading order
        std::string expected;
    };
    const std::string letters35(35, 'x');
    // Strings with a zero byte inside are built with an explicit length, as they would otherwise
    // end there. A field without a trailing blank is cut at its last blank, so the 35 letters
    // after "ABCD" are lost, while "1.3.0123" has no blank and stays whole.
    const Case cases[] = {
        {"trailing padding", "Model X" + Spaces(33), "Model X"},
        {"leading spaces", Spaces(12) + "ABCDEFGH", "ABCDEFGH"},
        {"spaces only", Spaces(40), ""},
        {"zero bytes only", std::string(40, '\0'), ""},
        {"no trailing space: cut at the last word break", "ABCD " + letters35, "ABCD"},
        {"full field", "1.3.0123", "1.3.0123"},
        {"inner spaces kept", "SSD 32GB  " + Spaces(30), "SSD 32GB"},
        {"ends at a zero byte", std::string("AB\0CD", 5) + Spaces(35), "AB"},
        {"leading zero byte: empty", std::string("\0ABC", 4) + Spaces(36), ""},
        {"spaces then zeros", Spaces(4) + std::string(36, '\0'), ""},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> field = AtaField(c.field);
        EXPECT_EQ(ExtractIdentifyField(field.data(), field.size()), c.expected) << c.name;
    }
}

TEST(IdentifyField, TheFieldKeepsItsSwappedAndCutForm)
{
    std::vector<std::uint8_t> field = AtaField("V1.0" + Spaces(4));
    ExtractIdentifyField(field.data(), field.size());
    // The extraction changes the caller's buffer: a zero replaces the first trailing blank and the
    // remaining blanks stay.
    EXPECT_EQ(std::string(field.begin(), field.end()), std::string("V1.0\0   ", 8));
}

TEST(IdentifyTexts, FieldsAtTheirOffsets)
{
    IdentifySector sector{};
    // The filler makes any byte taken from outside a field visible in the texts. The neighbours
    // checked at the end show that nothing is written there either: the serial number occupies
    // bytes 20 to 39 and the model 54 to 93.
    sector.fill('#');
    const auto model = AtaField("SAMSUNG SSD" + Spaces(29));
    const auto firmware = AtaField("VBM1801Q");
    const auto serial = AtaField(Spaces(8) + "S0XYNEAZ1234");
    std::copy(model.begin(), model.end(), sector.begin() + 54);
    std::copy(firmware.begin(), firmware.end(), sector.begin() + 46);
    std::copy(serial.begin(), serial.end(), sector.begin() + 20);
    const IdentifyTexts texts = ExtractIdentifyTexts(sector);
    EXPECT_EQ(texts.model, "SAMSUNG SSD");
    EXPECT_EQ(texts.firmwareVersion, "VBM1801Q");
    EXPECT_EQ(texts.serialNumber, "S0XYNEAZ1234");
    EXPECT_EQ(sector[19], '#');
    EXPECT_EQ(sector[40], '#');
    EXPECT_EQ(sector[94], '#');
}

TEST(IdentifyTexts, AllFFSectorStaysWithinEachField)
{
    IdentifySector sector;
    // With neither a blank nor a zero to stop at, the field length is the sole limit, so the
    // results have exactly 40, 8 and 20 characters.
    sector.fill(0xFF);
    const IdentifyTexts texts = ExtractIdentifyTexts(sector);
    EXPECT_EQ(texts.model, std::string(40, '\xFF'));
    EXPECT_EQ(texts.firmwareVersion, std::string(8, '\xFF'));
    EXPECT_EQ(texts.serialNumber, std::string(20, '\xFF'));
}

}  // namespace
