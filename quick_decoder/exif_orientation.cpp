#include "quick_decoder/exif_orientation.h"

#include <cstring>

namespace vantrel {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;

// Reads the TIFF structure's numbers in its own byte order, refusing any
// read past its end.
struct TiffReader {
    const std::uint8_t* data;
    std::size_t size;
    bool big_endian;

    bool u16(std::size_t at, std::uint16_t& value) const
    {
        if (at > size || size - at < 2)
            return false;
        value = big_endian ? std::uint16_t(data[at] << 8 | data[at + 1])
                           : std::uint16_t(data[at + 1] << 8 | data[at]);
        return true;
    }
    bool u32(std::size_t at, std::uint32_t& value) const
    {
        std::uint16_t first = 0, second = 0;
        if (!u16(at, first) || !u16(at + 2, second))
            return false;
        value = big_endian ? std::uint32_t(first) << 16 | second : std::uint32_t(second) << 16 | first;
        return true;
    }
};

// The bytes of one value of a TIFF type; 0 for a type TIFF doesn't define.
std::uint32_t value_type_size(std::uint16_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;  // BYTE, ASCII, SBYTE, UNDEFINED
    case 3: case 8: return 2;                  // SHORT, SSHORT
    case 4: case 9: case 11: return 4;         // LONG, SLONG, FLOAT
    case 5: case 10: case 12: return 8;        // RATIONAL, SRATIONAL, DOUBLE
    default: return 0;
    }
}

}  // namespace

int exif_orientation(const std::uint8_t* data, std::size_t size)
{
    static constexpr char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (!data || size < sizeof kExif + 8 || std::memcmp(data, kExif, sizeof kExif) != 0)
        return 1;
    TiffReader tiff{data + sizeof kExif, size - sizeof kExif, false};
    if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.big_endian = true;
    else if (tiff.data[0] != 'I' || tiff.data[1] != 'I')
        return 1;
    std::uint16_t magic = 0, entries = 0;
    std::uint32_t directory = 0;
    if (!tiff.u16(2, magic) || magic != 42 || !tiff.u32(4, directory) || !tiff.u16(directory, entries))
        return 1;
    // Each entry: tag, type, count (4 bytes), value or offset (4 bytes).
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = std::size_t(directory) + 2 + std::size_t(i) * 12;
        std::uint16_t tag = 0, value = 0;
        if (!tiff.u16(entry, tag))
            return 1;
        if (tag != kOrientationTag)
            continue;
        // The first two bytes of the value, whatever its stated type, as
        // libexif's reading of a SHORT gives them. A value larger than the
        // entry's four bytes lies at the offset those bytes give, and libexif
        // drops an entry whose value runs past the block (a count no
        // orientation has) or whose type it doesn't know: no orientation.
        std::uint16_t type = 0;
        std::uint32_t count = 0;
        if (!tiff.u16(entry + 2, type) || !tiff.u32(entry + 4, count))
            return 1;
        const std::uint64_t bytes = std::uint64_t(value_type_size(type)) * count;
        if (bytes == 0)
            return 1;
        std::uint32_t at = std::uint32_t(entry + 8);
        if (bytes > 4 && !tiff.u32(entry + 8, at))
            return 1;
        if (at > tiff.size || tiff.size - at < bytes || !tiff.u16(at, value))
            return 1;
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

}  // namespace vantrel
