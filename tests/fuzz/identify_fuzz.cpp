// Any IDENTIFY sector through the text extraction, and any field length on its own.
#include "drive/identify_data.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    IdentifySector sector{};
    std::memcpy(sector.data(), data, size < sector.size() ? size : sector.size());
    const IdentifyTexts texts = ExtractIdentifyTexts(sector);
    if (texts.model.size() > kIdentifyModelLength || texts.firmwareVersion.size() > kIdentifyFirmwareLength ||
        texts.serialNumber.size() > kIdentifySerialLength) {
        __builtin_trap();
    }

    // Exactly as long as the input, so reading past the field shows.
    std::vector<std::uint8_t> field(data, data + size);
    if (ExtractIdentifyField(field.data(), field.size()).size() > size) {
        __builtin_trap();
    }
    return 0;
}
