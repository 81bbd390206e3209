#include "engine/picture_header.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace KORVANE_BRENVALIS {

namespace {

uint32_t bigEndian(const unsigned char* at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | at[i];
    return value;
}

// Deflate turns at most 1032 bytes into one: a PNG's rows, each a filter
// byte and its pixels' bits, can be no longer than 1032 times the file.
constexpr double kDeflateMostRatio = 1032.0;

int pngChannels(unsigned colourType) {
    switch (colourType) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette index
        case 4: return 2;  // grey and alpha
        case 6: return 4;  // RGBA
    }
    return 1;
}

// The chunks' lengths, from the first chunk to the end chunk "IEND": a chain
// that runs past the file's end is a file cut short, or, where the file still
// ends with its end chunk, a damaged length. A type of anything but letters
// is damage too.
void walkPngChunks(const unsigned char* bytes, size_t size, PictureHeader& header) {
    static const unsigned char endChunk[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const bool endsWithEndChunk = size >= 8 + sizeof endChunk &&
                                  std::memcmp(bytes + size - sizeof endChunk, endChunk, sizeof endChunk) == 0;
    header.complete = false;
    size_t at = 8;
    while (at + 8 <= size) {
        for (size_t i = at + 4; i < at + 8; ++i)
            if (!std::isalpha(bytes[i])) {
                header.damagedAt = at;
                return;
            }
        const size_t next = at + 12 + bigEndian(bytes + at, 4);
        if (next > size) {
            if (endsWithEndChunk) header.damagedAt = at;
            return;
        }
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            header.complete = true;
            return;
        }
        at = next;
    }
}

PictureHeader readPng(const unsigned char* bytes, size_t size) {
    PictureHeader header;
    header.format = PictureHeader::Format::png;
    walkPngChunks(bytes, size, header);
    // Signature, then the IHDR chunk: length, type, width, height, depth, colour type.
    if (size < 26 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return header;
    header.width = bigEndian(bytes + 16, 4);
    header.height = bigEndian(bytes + 20, 4);
    const double bitsPerPixel = static_cast<double>(bytes[24]) * pngChannels(bytes[25]);
    const double rowBytes = 1.0 + std::ceil(header.width * bitsPerPixel / 8.0);
    const double mostRows = std::floor(static_cast<double>(size) * kDeflateMostRatio / rowBytes);
    header.mostPixels = mostRows * header.width;
    return header;
}

bool isStartOfFrame(unsigned marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isArithmeticCoded(unsigned marker) { return marker >= 0xC9; }

// A Huffman-coded JPEG spends at least one bit on every block of every
// component in its first scan, and a block covers at most 32 x 32 pixels
// (8 x 8 samples at the coarsest sampling, a quarter of the finest).
double mostJpegPixels(size_t size) { return static_cast<double>(size) * 8.0 * 32.0 * 32.0; }

// From the first byte after a scan's header: the offset of the marker that
// ends the entropy-coded data, or `size` when the data runs to the file's end.
size_t endOfScan(const unsigned char* bytes, size_t size, size_t at) {
    for (; at + 1 < size; ++at) {
        if (bytes[at] != 0xFF) continue;
        const unsigned next = bytes[at + 1];
        // FF 00 is a stuffed FF byte, FF D0..D7 a restart marker, FF FF fill.
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) continue;
        return at;
    }
    return size;
}

// The markers' chain up to the end marker. A chain that runs past the file's
// end is a file cut short, or, where the file still ends with its end marker,
// a damaged length; no marker where the chain says one begins is damage too.
PictureHeader readJpeg(const unsigned char* bytes, size_t size) {
    PictureHeader header;
    header.format = PictureHeader::Format::jpeg;
    header.complete = false;
    const bool endsWithEndMarker = bytes[size - 2] == 0xFF && bytes[size - 1] == 0xD9;
    size_t at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xFF) {
            header.damagedAt = at;
            return header;
        }
        const unsigned marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9) {
            header.complete = true;
            return header;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > size) return header;
        const size_t length = bigEndian(bytes + at + 2, 2);
        if (length < 2) {
            header.damagedAt = at;
            return header;
        }
        if (at + 2 + length > size) {
            if (endsWithEndMarker) header.damagedAt = at;
            return header;
        }
        if (isStartOfFrame(marker) && length >= 7 && header.width == 0) {
            header.height = bigEndian(bytes + at + 5, 2);
            header.width = bigEndian(bytes + at + 7, 2);
            if (!isArithmeticCoded(marker)) header.mostPixels = mostJpegPixels(size);
        }
        at += 2 + length;
        if (marker == 0xDA) at = endOfScan(bytes, size, at);
    }
    return header;
}

const char* formatName(PictureHeader::Format format) { return format == PictureHeader::Format::png ? "PNG" : "JPEG"; }

}  // namespace

PictureHeader readPictureHeader(const unsigned char* bytes, size_t size) {
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(bytes, pngSignature, 8) == 0) return readPng(bytes, size);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return readJpeg(bytes, size);
    return {};
}

std::string pictureDecodingProblem(const unsigned char* bytes, size_t size, int largestSide) {
    const PictureHeader header = readPictureHeader(bytes, size);
    char text[200] = "";
    const double pixels = static_cast<double>(header.width) * header.height;
    // A file cut short is that first: the sizes weighed against its bytes
    // count bytes that are missing.
    if (!header.complete && !header.damagedAt)
        std::snprintf(text, sizeof text, "cannot decode the picture (the %s data is cut short before its end)",
                      formatName(header.format));
    else if (pixels > header.mostPixels)
        std::snprintf(text, sizeof text, "its header claims %u x %u pixels, more than its %zu bytes can hold",
                      header.width, header.height, size);
    else if (header.width > static_cast<uint32_t>(largestSide) || header.height > static_cast<uint32_t>(largestSide))
        std::snprintf(text, sizeof text, "%u x %u pixels is larger than the graphics driver's largest texture (%d x %d)",
                      header.width, header.height, largestSide, largestSide);
    else if (header.damagedAt)
        std::snprintf(text, sizeof text, "cannot decode the picture (the %s data is damaged at byte %zu)",
                      formatName(header.format), *header.damagedAt);
    return text;
}

}  // namespace KORVANE_BRENVALIS
