#pragma once
// Multi-byte fields of drive data are read and written byte by byte, never through a pointer
// cast: the layouts are packed and the host's alignment and byte order play no part.
#include <cstddef>
#include <cstdint>

constexpr std::uint16_t ReadLE16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint32_t ReadLE32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint64_t ReadLE64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(ReadLE32(p)) | (static_cast<std::uint64_t>(ReadLE32(p + 4)) << 32);
}

constexpr std::uint32_t ReadBE16(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 8) | p[1];
}

constexpr std::uint32_t ReadBE24(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
}

constexpr std::uint32_t ReadBE32(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | ReadBE24(p + 1);
}

inline void WriteLE16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

// The low `width` bytes of value, most significant first (SCSI CDB fields).
inline void WriteBE(std::uint8_t* p, std::size_t width, std::uint32_t value)
{
    for (std::size_t i = 0; i < width; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

inline void WriteLE32(std::uint8_t* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline void WriteLE64(std::uint8_t* p, std::uint64_t value)
{
    WriteLE32(p, static_cast<std::uint32_t>(value));
    WriteLE32(p + 4, static_cast<std::uint32_t>(value >> 32));
}
