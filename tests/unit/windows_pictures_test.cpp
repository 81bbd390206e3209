/*
 * Checks, byte by byte, the BMP and ICO files that bmpFile and icoFile build in memory from small
 * pictures whose channel values are nearly all different, so a swapped row, pixel or channel shows
 * up. Expected offsets and bytes are written out by hand, and small little-endian readers pick the
 * fields out of the result. The icon tests share one two-image file: one follows the directory to
 * each image, the other looks inside the images at those places.
 */
#include "tools/embedded_art/windows_pictures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using embedded_art::FileBytes;
using embedded_art::StraightPixels;

namespace {

// Low byte first. The checked at() throws when a file is too short, so the test fails instead of
// reading past the end.
std::uint32_t read16(const FileBytes& file, std::size_t at) { return file.at(at) | file.at(at + 1) << 8; }
std::uint32_t read32(const FileBytes& file, std::size_t at) { return read16(file, at) | read16(file, at + 2) << 16; }
// Iterator arithmetic is unchecked, so at + count must not exceed the file's size.
FileBytes slice(const FileBytes& file, std::size_t at, std::size_t count) {
    return {file.begin() + at, file.begin() + at + count};
}

// Holds decoded values, not the file's layout: planes and bitsPerPixel take two bytes each on
// disk, so the seven fields span 24 of the header's 40 bytes.
struct InfoHeader {
    std::uint32_t size, width, height, planes, bitsPerPixel, compression, imageSize;
};

InfoHeader readInfoHeader(const FileBytes& file, std::size_t at) {
    return {read32(file, at),      read32(file, at + 4),  read32(file, at + 8), read16(file, at + 12),
            read16(file, at + 14), read32(file, at + 16), read32(file, at + 20)};
}

// Three pixels a row: 9 bytes of colour, padded to 12.
const StraightPixels kThreeByTwo{3, 2, 3, {10, 11, 12, 20, 21, 22, 30, 31, 32,  //
                                           40, 41, 42, 50, 51, 52, 60, 61, 62}};

TEST(BannerBitmap, IsA24BitBottomUpBmpWithBgrRowsPaddedToFourBytes) {
    const FileBytes file = embedded_art::bmpFile(kThreeByTwo);
    ASSERT_EQ(file.size(), 14u + 40u + 2 * 12u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(read32(file, 2), file.size());
    EXPECT_EQ(read32(file, 10), 54u) << "pixels start right after the two headers";
    const InfoHeader info = readInfoHeader(file, 14);
    EXPECT_EQ(info.size, 40u);
    EXPECT_EQ(info.width, 3u);
    EXPECT_EQ(info.height, 2u) << "a positive height: bottom row first";
    EXPECT_EQ(info.planes, 1u);
    EXPECT_EQ(info.bitsPerPixel, 24u);
    EXPECT_EQ(info.compression, 0u);
    EXPECT_EQ(info.imageSize, 24u);
    EXPECT_EQ(read32(file, 46), 0u) << "no palette";
    // The lower row, 40 to 62, comes first, each pixel reversed to blue, green, red, then three
    // zero bytes of padding.
    EXPECT_EQ(slice(file, 54, 12), (FileBytes{42, 41, 40, 52, 51, 50, 62, 61, 60, 0, 0, 0}));
    EXPECT_EQ(slice(file, 66, 12), (FileBytes{12, 11, 10, 22, 21, 20, 32, 31, 30, 0, 0, 0}));
}

// A 2 x 2 picture with its top-left pixel fully transparent and its top-right
// one half so, then a 1 x 1 one.
const StraightPixels kTwoByTwo{2, 2, 4, {1, 2, 3, 0, 4, 5, 6, 128,  //
                                         7, 8, 9, 255, 10, 11, 12, 255}};
const StraightPixels kOneByOne{1, 1, 4, {200, 100, 50, 255}};

TEST(ProgramIcon, DirectoryListsEachImageWithItsSizeAndPlace) {
    const FileBytes file = embedded_art::icoFile({kTwoByTwo, kOneByOne});
    // Each image: its header, 4 bytes a pixel, and mask rows of 4 bytes.
    const std::uint32_t firstSize = 40 + 2 * 8 + 2 * 4, secondSize = 40 + 4 + 4;
    // A 6-byte header and two 16-byte entries put the first image at 38; it takes 64 bytes, so the
    // second starts at 102.
    const std::uint32_t firstPlace = 6 + 2 * 16;
    ASSERT_EQ(file.size(), firstPlace + firstSize + secondSize);
    EXPECT_EQ(read16(file, 0), 0u);
    EXPECT_EQ(read16(file, 2), 1u) << "an icon, not a cursor";
    EXPECT_EQ(read16(file, 4), 2u);
    // The entry gives the picture's own height, 2, while the image's header stores 4.
    EXPECT_EQ(slice(file, 6, 8), (FileBytes{2, 2, 0, 0, 1, 0, 32, 0}));
    EXPECT_EQ(read32(file, 14), firstSize);
    EXPECT_EQ(read32(file, 18), firstPlace);
    EXPECT_EQ(slice(file, 22, 8), (FileBytes{1, 1, 0, 0, 1, 0, 32, 0}));
    EXPECT_EQ(read32(file, 30), secondSize);
    EXPECT_EQ(read32(file, 34), firstPlace + firstSize);
}

TEST(ProgramIcon, ImageIsBottomUpBgraWithAMaskOfTheFullyTransparentPixels) {
    const FileBytes file = embedded_art::icoFile({kTwoByTwo, kOneByOne});
    const std::size_t first = 38;
    const InfoHeader info = readInfoHeader(file, first);
    EXPECT_EQ(info.size, 40u);
    EXPECT_EQ(info.width, 2u);
    EXPECT_EQ(info.height, 4u) << "colour bits and mask stacked: twice the height";
    EXPECT_EQ(info.planes, 1u);
    EXPECT_EQ(info.bitsPerPixel, 32u);
    EXPECT_EQ(info.compression, 0u);
    // The transparent pixel keeps its colour 3, 2, 1, and the half-transparent one is not scaled
    // by its alpha.
    EXPECT_EQ(slice(file, first + 40, 16), (FileBytes{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 0, 6, 5, 4, 128}));
    // Bottom mask row first; the top row's leftmost bit marks the transparent pixel.
    EXPECT_EQ(slice(file, first + 56, 8), (FileBytes{0, 0, 0, 0, 0x80, 0, 0, 0}));
    const std::size_t second = first + 64;
    EXPECT_EQ(readInfoHeader(file, second).height, 2u);
    // Even a single opaque pixel gets a full four-byte mask row, all zero.
    EXPECT_EQ(slice(file, second + 40, 8), (FileBytes{50, 100, 200, 255, 0, 0, 0, 0}));
}

}  // namespace
