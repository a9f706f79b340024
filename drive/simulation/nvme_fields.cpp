// The fields of the NVMe health log page a drive description names: those the monitor keeps,
// under their names and at their offsets in the SMART / Health Information log page.
#include "drive/simulation/drive_description.h"

namespace {

// The number of bytes that carry a value: a 16-byte counter is used through its low 8 bytes, which
// is all a 64-bit number holds.
std::size_t NumberWidth(const NVMeHealthField& field)
{
    return field.width > 8 ? 8 : field.width;
}

}  // namespace

const NVMeHealthField* FindNVMeHealthField(const std::string& name)
{
    for (const NVMeHealthField& field : nvme::kHealthFields) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

std::uint64_t NVMeFieldMaximum(const NVMeHealthField& field)
{
    const std::size_t width = NumberWidth(field);
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for 8 bytes. A width of
    // 2 gives (1 << 16) - 1 = 65535.
    return width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
}

std::uint64_t ReadNVMeField(const std::uint8_t* page, const NVMeHealthField& field)
{
    std::uint64_t value = 0;
    // The page is little-endian, so the loop runs from the highest byte down: bytes 2C 01 give
    // 0x012C, which is 300.
    for (std::size_t i = NumberWidth(field); i-- > 0;) {
        value = (value << 8) | page[field.offset + i];
    }
    return value;
}

// The upper half of a 16-byte counter stays 0.
void WriteNVMeField(std::uint8_t* page, const NVMeHealthField& field, std::uint64_t value)
{
    for (std::size_t i = 0; i < field.width; ++i) {
        // From byte 8 on the shift would reach 64 bits and be undefined, so 0 is written instead.
        page[field.offset + i] = i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
    }
}
