#include "drive/identify_data.h"

#include <utility>

namespace {

void SwapBytePairs(std::uint8_t* field, std::size_t length)
{
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        std::swap(field[i], field[i + 1]);
    }
}

// Ends the text at the last space that follows a non-space: trailing padding goes, and so does
// the rest of a field that has no trailing space after its last word break.
void CutAtLastWordEnd(std::uint8_t* field, std::size_t length)
{
    for (std::size_t p = length - 1; p >= 1; --p) {
        if (field[p] == ' ' && field[p - 1] != ' ') {
            field[p] = 0;
            return;
        }
    }
}

}  // namespace

std::string ExtractIdentifyField(std::uint8_t* field, std::size_t length)
{
    if (length == 0) {
        return std::string();
    }
    SwapBytePairs(field, length);
    CutAtLastWordEnd(field, length);
    std::size_t end = 0;
    while (end < length && field[end] != 0) {
        ++end;
    }
    std::size_t begin = 0;
    while (begin < end && field[begin] == ' ') {
        ++begin;
    }
    return std::string(reinterpret_cast<const char*>(field) + begin, end - begin);
}

IdentifyTexts ExtractIdentifyTexts(IdentifySector& sector)
{
    IdentifyTexts texts;
    texts.model = ExtractIdentifyField(sector.data() + kIdentifyModelOffset, kIdentifyModelLength);
    texts.firmwareVersion = ExtractIdentifyField(sector.data() + kIdentifyFirmwareOffset, kIdentifyFirmwareLength);
    texts.serialNumber = ExtractIdentifyField(sector.data() + kIdentifySerialOffset, kIdentifySerialLength);
    return texts;
}
