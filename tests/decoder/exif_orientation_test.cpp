// The EXIF orientation of a JPEG's APP1 block, read by the quick decoder.

#include "quick_decoder/exif_orientation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// "Exif\0\0", a TIFF header in the given byte order, and one directory at
// offset 8 of `entries` entries of which the last is the orientation tag
// with `value` (as a SHORT).
std::vector<std::uint8_t> exif_block(bool big_endian, int entries, std::uint16_t value)
{
    std::vector<std::uint8_t> bytes = {'E', 'x', 'i', 'f', 0, 0};
    const auto u16 = [&](std::uint16_t v) {
        if (big_endian)
            bytes.insert(bytes.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else
            bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    const auto u32 = [&](std::uint32_t v) {
        if (big_endian) { u16(std::uint16_t(v >> 16)); u16(std::uint16_t(v)); }
        else { u16(std::uint16_t(v)); u16(std::uint16_t(v >> 16)); }
    };
    bytes.insert(bytes.end(), big_endian ? std::initializer_list<std::uint8_t>{'M', 'M'}
                                         : std::initializer_list<std::uint8_t>{'I', 'I'});
    u16(42);
    u32(8);
    u16(std::uint16_t(entries));
    for (int i = 0; i < entries; ++i) {
        const bool last = i == entries - 1;
        u16(last ? 0x0112 : std::uint16_t(0x010F + i));  // orientation last, others before
        u16(3);  // SHORT
        u32(1);
        u16(last ? value : 7);
        u16(0);
    }
    u32(0);  // no next directory
    return bytes;
}

int orientation(const std::vector<std::uint8_t>& bytes)
{
    return exif_orientation(bytes.data(), bytes.size());
}

TEST(ExifOrientation, IsReadInEitherByteOrderAfterOtherTags)
{
    for (bool big_endian : {false, true}) {
        for (std::uint16_t value = 1; value <= 8; ++value) {
            EXPECT_EQ(orientation(exif_block(big_endian, 1, value)), value);
            EXPECT_EQ(orientation(exif_block(big_endian, 4, value)), value);
        }
    }
}

TEST(ExifOrientation, IsOneWhenMissingOutOfRangeOrMalformed)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"zero", exif_block(false, 1, 0)},
        {"nine", exif_block(true, 1, 9)},
        {"no_entries", exif_block(false, 0, 6)},
    };
    std::vector<std::uint8_t> not_exif = exif_block(false, 1, 6);
    not_exif[0] = 'X';
    cases.push_back({"not_exif", not_exif});
    std::vector<std::uint8_t> bad_order = exif_block(false, 1, 6);
    bad_order[6] = 'X';
    cases.push_back({"unknown_byte_order", bad_order});
    std::vector<std::uint8_t> far_directory = exif_block(false, 1, 6);
    far_directory[10] = 0xFF;  // the directory's offset points past the end
    cases.push_back({"directory_past_the_end", far_directory});
    std::vector<std::uint8_t> cut = exif_block(false, 3, 6);
    cut.resize(cut.size() - 10);  // ends inside the orientation entry
    cases.push_back({"cut_inside_the_entry", cut});
    std::vector<std::uint8_t> many = exif_block(false, 1, 6);
    many[14] = 0xFF;  // claims 65535 entries, none of them the orientation
    many[15] = 0xFF;
    many[16] = 0x10;
    cases.push_back({"more_entries_than_bytes", many});
    // The orientation entry's count (bytes 20 to 23 of a one-entry block)
    // makes its value larger than the entry, so it lies at the offset the
    // entry's last four bytes give: here 6, inside the TIFF header.
    std::vector<std::uint8_t> past_the_end = exif_block(false, 1, 6);
    past_the_end[20] = 0x01;
    past_the_end[21] = 0xF6;  // 62,977 values: far past the block
    cases.push_back({"value_past_the_end", past_the_end});
    std::vector<std::uint8_t> unknown_type = exif_block(false, 1, 6);
    unknown_type[18] = 13;  // no TIFF type
    cases.push_back({"unknown_type", unknown_type});
    std::vector<std::uint8_t> no_values = exif_block(false, 1, 6);
    no_values[20] = 0;  // a count of 0
    cases.push_back({"no_values", no_values});
    for (const Case& c : cases)
        EXPECT_EQ(orientation(c.bytes), 1) << c.name;
}

TEST(ExifOrientation, AValueLargerThanItsEntryIsReadWhereItsOffsetPoints)
{
    // Three SHORTs (6 bytes) do not fit in the entry: its last four bytes
    // are the offset of the values, put after the directory.
    std::vector<std::uint8_t> bytes = exif_block(false, 1, 0);
    const std::size_t values = bytes.size() - 6;  // offset within the TIFF structure
    bytes[20] = 3;
    bytes[24] = std::uint8_t(values);
    bytes[25] = 0;
    bytes.insert(bytes.end(), {6, 0, 1, 0, 1, 0});
    EXPECT_EQ(orientation(bytes), 6);
    bytes.resize(bytes.size() - 2);  // the last value cut off: the entry is dropped
    EXPECT_EQ(orientation(bytes), 1);
}

}  // namespace
}  // namespace vantrel
