/*
 * Turns pictures in memory into the bytes of a BMP or an ICO file, appended front to back to one
 * growing buffer. Headers come before the data they describe, so sizes and offsets are computed
 * from width and height before any pixel is written. Those formulas and the row writers share
 * paddedRowSize and must stay in step, or the headers would point at the wrong bytes. Both formats
 * use the same info header and colour rows; an icon image adds a mask after them.
 */
#include "tools/embedded_art/windows_pictures.h"

#include <cassert>
#include <cstddef>

namespace embedded_art {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

// Every number in both formats is little-endian.
void put16(FileBytes& out, std::uint32_t value) {
    // Each cast keeps the low eight bits, so anything above bit 15 of value is dropped.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(FileBytes& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// Rows of both the colour bits and the mask bits start on four-byte boundaries.
std::uint32_t paddedRowSize(std::uint32_t bits) { return (bits + 31) / 32 * 4; }

// BITMAPINFOHEADER, uncompressed. An icon image gives twice its height: the
// colour bits and the AND mask are stacked in one bitmap.
void putInfoHeader(FileBytes& out, int width, int storedHeight, int bitsPerPixel, std::uint32_t imageSize) {
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    // A positive height declares the rows bottom-up, the order in which both row writers emit
    // them.
    put32(out, static_cast<std::uint32_t>(storedHeight));
    put16(out, 1);  // planes
    put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 2835);  // 72 dots per inch, in dots per metre
    put32(out, 2835);
    put32(out, 0);  // colours used: none, no palette
    put32(out, 0);  // important colours: all
}

const unsigned char* pixelAt(const StraightPixels& picture, int x, int y) {
    // y is widened before the multiplication, so the whole offset is computed in std::size_t. x
    // and y must lie inside the picture.
    return picture.bytes.data() + (static_cast<std::size_t>(y) * picture.width + x) * picture.bytesPerPixel;
}

void putColourRows(FileBytes& out, const StraightPixels& picture) {
    const std::uint32_t rowSize = paddedRowSize(static_cast<std::uint32_t>(picture.width * picture.bytesPerPixel * 8));
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* pixel = pixelAt(picture, x, y);
            out.insert(out.end(), {pixel[2], pixel[1], pixel[0]});
            if (picture.bytesPerPixel == 4) out.push_back(pixel[3]);
        }
        // Zeros fill the row up to its boundary: 315 RGB pixels take 945 bytes and get three more
        // to reach 948. RGBA rows are already a multiple of four and gain nothing.
        out.resize(rowStart + rowSize, 0);
    }
}

// One bit per pixel, leftmost in the highest bit: x = 10 sets 0x20 in the row's second byte. Only
// alpha 0 sets a bit; a faintly visible pixel stays 0. It reads a fourth byte per pixel, so the
// picture must be RGBA.
void putTransparencyMask(FileBytes& out, const StraightPixels& picture) {
    const std::uint32_t rowSize = paddedRowSize(static_cast<std::uint32_t>(picture.width));
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + rowSize, 0);
        for (int x = 0; x < picture.width; ++x)
            if (pixelAt(picture, x, y)[3] == 0) out[rowStart + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
}

// Header, colour rows and mask rows together: a 32 x 32 picture takes 40 + 32 * 128 + 32 * 4 =
// 4264 bytes.
std::uint32_t iconImageSize(const StraightPixels& picture) {
    const auto height = static_cast<std::uint32_t>(picture.height);
    return kInfoHeaderSize + height * paddedRowSize(static_cast<std::uint32_t>(picture.width) * 32) +
           height * paddedRowSize(static_cast<std::uint32_t>(picture.width));
}

}  // namespace

FileBytes bmpFile(const StraightPixels& rgb) {
    assert(rgb.bytesPerPixel == 3 && "a BMP banner is drawn without alpha");
    constexpr std::uint32_t kFileHeaderSize = 14;
    const std::uint32_t imageSize =
        static_cast<std::uint32_t>(rgb.height) * paddedRowSize(static_cast<std::uint32_t>(rgb.width) * 24);
    FileBytes out;
    out.insert(out.end(), {'B', 'M'});
    put32(out, kFileHeaderSize + kInfoHeaderSize + imageSize);
    put32(out, 0);  // reserved
    // Where the pixels start: byte 54, directly after the two headers, as there is no palette.
    put32(out, kFileHeaderSize + kInfoHeaderSize);
    putInfoHeader(out, rgb.width, rgb.height, 24, imageSize);
    putColourRows(out, rgb);
    return out;
}

FileBytes icoFile(const std::vector<StraightPixels>& rgbaPictures) {
    constexpr std::uint32_t kDirectorySize = 6, kEntrySize = 16;
    FileBytes out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<std::uint32_t>(rgbaPictures.size()));
    // Image data starts after all the entries: with two pictures the first is at 6 + 2 * 16 = 38,
    // and if that one is 32 x 32 the second is at 38 + 4264 = 4302.
    std::uint32_t offset = kDirectorySize + kEntrySize * static_cast<std::uint32_t>(rgbaPictures.size());
    for (const StraightPixels& picture : rgbaPictures) {
        assert(picture.bytesPerPixel == 4 && picture.width <= 256 && picture.height <= 256 &&
               "an icon image is RGBA and at most 256 pixels a side");
        // A side of 256 is written as 0.
        out.push_back(static_cast<std::uint8_t>(picture.width));
        out.push_back(static_cast<std::uint8_t>(picture.height));
        out.push_back(0);  // colours in a palette: none
        out.push_back(0);  // reserved
        put16(out, 1);     // planes
        put16(out, 32);    // bits per pixel
        put32(out, iconImageSize(picture));
        put32(out, offset);
        offset += iconImageSize(picture);
    }
    // The images must follow in the same order as their entries, because the offsets were added up
    // in that order.
    for (const StraightPixels& picture : rgbaPictures) {
        // The directory entry counts the info header as part of the image; the size field inside
        // that header covers only the colour and mask bits.
        const std::uint32_t bitsSize = iconImageSize(picture) - kInfoHeaderSize;
        putInfoHeader(out, picture.width, picture.height * 2, 32, bitsSize);
        putColourRows(out, picture);
        putTransparencyMask(out, picture);
    }
    return out;
}

}  // namespace embedded_art
