// picture_header.h: what a PNG or JPEG file says about itself, read before
// it is decoded.
//
// What it is for: the decoder allocates what a picture's header claims and
// fills whatever the data does not reach with grey, so a forged header (a
// 74-byte PNG claiming 1,000,000 x 1,000,000 pixels) would cost terabytes,
// and a JPEG cut short (a partial download) would decode "successfully".
// A PNG cut short is worse: the decoder's reader ignores a short read and
// goes on with bytes that were never in the file, so it fails with another
// message on every run. pictureDecodingProblem() refuses all of them before
// any pixel is decoded, and tells a file cut short from a damaged one.
//
// What it does not do: it checks no pixel data, only the header's size and
// the chain of chunks (PNG) or markers (JPEG) up to the end. Other formats,
// and files too mangled to read a header from, are left to the decoder.
// Arithmetic-coded JPEGs can compress without a useful limit, so only
// their sides are checked against the largest texture.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace KORVANE_BRENVALIS {

struct PictureHeader {
    enum class Format { other, png, jpeg };
    Format format = Format::other;
    uint32_t width = 0;
    uint32_t height = 0;  // 0 when the header does not say
    // The most pixels the file's bytes can encode.
    double mostPixels = INFINITY;
    // Whether the chunks (PNG) or markers (JPEG) reach their end within the file.
    bool complete = true;
    // Where the chain of chunks or markers breaks inside the file, if it does.
    std::optional<size_t> damagedAt;
};

PictureHeader readPictureHeader(const unsigned char* bytes, size_t size);

// Why a picture must not be decoded (its header claims more pixels than its
// bytes can hold or than a texture of largestSide x largestSide; it is cut
// short or damaged), or empty when it may be.
std::string pictureDecodingProblem(const unsigned char* bytes, size_t size, int largestSide);

}  // namespace KORVANE_BRENVALIS
