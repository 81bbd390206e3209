// A picture's header is weighed before it is decoded: sizes its bytes cannot
// hold or a texture cannot take are refused, a picture cut short or damaged
// is caught and told apart, and real pictures of every kind pass, however
// well they compress.
#include "engine/picture_header.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace KORVANE_BRENVALIS;

namespace {

using Bytes = std::vector<unsigned char>;

void putBigEndian(Bytes& bytes, uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The signature and an IHDR chunk, padded to `size` bytes.
Bytes pngHeader(uint32_t width, uint32_t height, unsigned bitDepth, unsigned colourType, size_t size) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    putBigEndian(bytes, width, 4);
    putBigEndian(bytes, height, 4);
    bytes.insert(bytes.end(), {static_cast<unsigned char>(bitDepth), static_cast<unsigned char>(colourType), 0, 0, 0});
    bytes.resize(size, 0);
    return bytes;
}

// Start of image, a baseline (or other) frame header, a scan of `scanBytes`
// zero bytes, end of image.
Bytes jpegFrame(unsigned frameMarker, uint32_t width, uint32_t height, size_t scanBytes) {
    Bytes bytes = {0xFF, 0xD8, 0xFF, static_cast<unsigned char>(frameMarker), 0, 11, 8};
    putBigEndian(bytes, height, 2);
    putBigEndian(bytes, width, 2);
    bytes.insert(bytes.end(), {1, 1, 0x11, 0});
    bytes.insert(bytes.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});
    bytes.insert(bytes.end(), scanBytes, 0);
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

// A real picture of one colour (the best any encoder compresses), encoded by SDL_image.
Bytes encoded(int width, int height, bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    Bytes bytes(size_t{64} << 20);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const int result = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(result == 0 ? static_cast<size_t>(SDL_RWtell(out)) : 0);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

Bytes firstHalf(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

Bytes withTrailingBytes(Bytes bytes) {
    bytes.insert(bytes.end(), 300, 0x00);
    return bytes;
}

Bytes firstBytes(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + count); }

Bytes withByte(Bytes bytes, size_t at, unsigned char value) {
    bytes.at(at) = value;
    return bytes;
}

TEST(PictureHeader, RefusesWhatTheBytesOrTheDriverCannotHoldAndPicturesCutShortOrDamaged) {
    const Bytes realPng = encoded(2048, 2048, false);
    const Bytes realJpeg = encoded(1024, 512, true);
    ASSERT_FALSE(realPng.empty());
    ASSERT_FALSE(realJpeg.empty());
    // The JPEG's first segment after the start of image, and the marker after it.
    ASSERT_EQ(realJpeg[2], 0xFF);
    const size_t secondMarker = 4 + (realJpeg[4] << 8 | realJpeg[5]);
    ASSERT_LT(realJpeg.size(), 0xFF00u) << "a length of 0xFFxx must run past the end";
    // The PNG's chunks: IHDR (8 + 12 + 13 bytes), then the next one at 33.
    const std::string pngCut = "cannot decode the picture (the PNG data is cut short before its end)";
    const std::string jpegCut = "cannot decode the picture (the JPEG data is cut short before its end)";
    struct Case {
        const char* what;
        Bytes bytes;
        std::string problem;  // empty: may be decoded
    };
    const Case cases[] = {
        {"forged PNG", pngHeader(1000000, 1000000, 8, 6, 74),
         "its header claims 1000000 x 1000000 pixels, more than its 74 bytes can hold"},
        {"forged JPEG", jpegFrame(0xC0, 16384, 16384, 973),
         "its header claims 16384 x 16384 pixels, more than its 1000 bytes can hold"},
        {"forged progressive JPEG", jpegFrame(0xC2, 16384, 16384, 973),
         "its header claims 16384 x 16384 pixels, more than its 1000 bytes can hold"},
        // A 1-bit picture of 20000 x 8 fits in 100 compressed bytes, but in no texture of 16384.
        {"PNG wider than a texture", pngHeader(20000, 8, 1, 0, 100),
         "20000 x 8 pixels is larger than the graphics driver's largest texture (16384 x 16384)"},
        {"JPEG taller than a texture", jpegFrame(0xC0, 8, 16385, 100),
         "8 x 16385 pixels is larger than the graphics driver's largest texture (16384 x 16384)"},
        {"JPEG cut short", firstHalf(realJpeg), jpegCut},
        {"JPEG cut in its header", firstBytes(realJpeg, 20), jpegCut},
        {"JPEG with a marker's FF damaged", withByte(realJpeg, secondMarker, 0x00),
         "cannot decode the picture (the JPEG data is damaged at byte " + std::to_string(secondMarker) + ")"},
        {"JPEG with a segment's length damaged", withByte(realJpeg, 4, 0xFF),
         "cannot decode the picture (the JPEG data is damaged at byte 2)"},
        {"PNG cut to its signature", firstBytes(realPng, 8), pngCut},
        {"PNG cut in its header", firstBytes(realPng, 30), pngCut},
        {"PNG cut short", firstHalf(realPng), pngCut},
        {"PNG with a chunk's length damaged", withByte(realPng, 8, 0x7F),
         "cannot decode the picture (the PNG data is damaged at byte 8)"},
        {"PNG with a chunk's type damaged", withByte(realPng, 33 + 5, '0'),
         "cannot decode the picture (the PNG data is damaged at byte 33)"},
        {"PNG with bytes after its end", withTrailingBytes(realPng), ""},
        {"PNG of one colour", realPng, ""},
        {"JPEG", realJpeg, ""},
        {"JPEG with bytes after its end", withTrailingBytes(realJpeg), ""},
        {"no picture at all", Bytes{'h', 'e', 'l', 'l', 'o'}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureDecodingProblem(c.bytes.data(), c.bytes.size(), 16384), c.problem) << c.what;
}

}  // namespace
