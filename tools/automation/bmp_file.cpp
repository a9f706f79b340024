#include "tools/automation/bmp_file.h"

#include <fstream>
#include <vector>

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBmpHeadersSize = kFileHeaderSize + kInfoHeaderSize;

void PutLE16(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutLE32(std::vector<unsigned char>& out, std::uint32_t value)
{
    PutLE16(out, value & 0xFFFF);
    PutLE16(out, value >> 16);
}

// Blue, green, red per pixel; the row padded to whole 32-bit words.
void AppendRow(std::vector<unsigned char>& out, const std::uint32_t* row, int width,
               std::uint32_t row_bytes)
{
    const size_t start = out.size();
    for (int x = 0; x < width; ++x) {
        out.push_back(static_cast<unsigned char>(row[x]));
        out.push_back(static_cast<unsigned char>(row[x] >> 8));
        out.push_back(static_cast<unsigned char>(row[x] >> 16));
    }
    out.resize(start + row_bytes, 0);
}

}  // namespace

bool SaveBmp(const Screenshot& shot, const std::filesystem::path& file)
{
    if (shot.width < 0 || shot.height < 0 ||
        shot.pixels.size() != static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height)) {
        return false;
    }
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(shot.width) * 3 + 3) & ~3u;
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(shot.height);
    std::vector<unsigned char> bytes;
    // BITMAPFILEHEADER: "BM", file size, two reserved words, offset of the pixels.
    PutLE16(bytes, 0x4D42);
    PutLE32(bytes, kBmpHeadersSize + pixel_bytes);
    PutLE32(bytes, 0);
    PutLE32(bytes, kBmpHeadersSize);
    // BITMAPINFOHEADER: 24 bits per pixel (32 would leave viewers guessing at an alpha channel),
    // top-down (negative height), no compression.
    PutLE32(bytes, kInfoHeaderSize);
    PutLE32(bytes, static_cast<std::uint32_t>(shot.width));
    PutLE32(bytes, static_cast<std::uint32_t>(-shot.height));
    PutLE16(bytes, 1);
    PutLE16(bytes, 24);
    for (int i = 0; i < 6; ++i) {
        PutLE32(bytes, 0);  // compression BI_RGB, image size, resolution, palette
    }
    for (int y = 0; y < shot.height; ++y) {
        AppendRow(bytes, &shot.pixels[static_cast<size_t>(y) * shot.width], shot.width, row_bytes);
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
