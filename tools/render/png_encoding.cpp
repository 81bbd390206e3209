#include "tools/render/png_encoding.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// An SDL stream that only appends to a byte vector.
size_t appendBytes(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    const auto* first = static_cast<const unsigned char*>(bytes);
    out->insert(out->end(), first, first + size * count);
    return count;
}

Sint64 sizeOfBytes(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1)->size());
}

// Only telling the position is possible: it is always the end.
Sint64 tellOnly(SDL_RWops* stream, Sint64 offset, int whence) {
    return offset == 0 && whence == RW_SEEK_CUR ? sizeOfBytes(stream) : -1;
}
size_t cannotRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

std::vector<unsigned char> encodePng(const unsigned char* bottomUpRgba, int width, int height) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!picture) throw std::runtime_error(std::string("no memory for a picture: ") + SDL_GetError());
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<unsigned char*>(picture->pixels) + y * picture->pitch;
        std::memcpy(row, bottomUpRgba + static_cast<size_t>(height - 1 - y) * width * 4, static_cast<size_t>(width) * 4);
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
    }
    std::vector<unsigned char> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    stream->size = sizeOfBytes;
    stream->seek = tellOnly;
    stream->read = cannotRead;
    stream->write = appendBytes;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &bytes;
    const int failed = IMG_SavePNG_RW(picture, stream, 1);
    SDL_FreeSurface(picture);
    if (failed) throw std::runtime_error(std::string("cannot encode a PNG: ") + IMG_GetError());
    return bytes;
}
