#include "tools/render/png_encoding.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

struct PngOutput {
    std::vector<unsigned char> bytes;
    char error[200] = {};
};

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + size);
}

void flushNothing(png_structp) {}

// libpng reports through longjmp; the message is kept for the exception thrown after it.
void keepError(png_structp png, png_const_charp message) {
    auto* out = static_cast<PngOutput*>(png_get_error_ptr(png));
    std::strncpy(out->error, message, sizeof out->error - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The up filter costs one subtraction a byte and suits the show's pictures,
// whose rows mostly repeat the row above (gradients, flat skies); trying every
// filter on every row pays off only where zlib works hard as well.
int filtersFor(int level) {
    if (level == 0) return PNG_FILTER_NONE;
    return level <= 3 ? PNG_FILTER_UP : PNG_ALL_FILTERS;
}

// Only plain data lives in this frame, as longjmp skips destructors.
bool writePng(png_structp png, png_infop info, png_bytepp rows, int width, int height, int level) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filtersFor(level));
    png_set_rows(png, info, rows);
    // The fourth byte of every pixel is skipped.
    png_write_png(png, info, PNG_TRANSFORM_STRIP_FILLER_AFTER, nullptr);
    return true;
}

}  // namespace

std::vector<unsigned char> encodePng(const unsigned char* bottomUpRgba, int width, int height, int level) {
    PngOutput out;
    out.bytes.reserve(static_cast<size_t>(width) * height);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(bottomUpRgba + static_cast<size_t>(height - 1 - y) * width * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, keepError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("no memory for a PNG");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    const bool written = writePng(png, info, rows.data(), width, height, level);
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error(std::string("cannot encode a PNG: ") + out.error);
    return std::move(out.bytes);
}
