#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/engine_internal.h"
#include "engine/picture_decoding.h"
#include "engine/picture_header.h"

namespace KORVANE_BRENVALIS {

namespace {

// Every graphics driver holds a texture this large on a side, so a picture
// within it need not wait for the driver's own limit.
constexpr int kSideEveryDriverHolds = 4096;

int largerSide(const std::vector<char>& bytes) {
    const PictureHeader header =
        readPictureHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return static_cast<int>(std::min<uint32_t>(std::max(header.width, header.height), INT32_MAX));
}

}  // namespace

// Read through the engine's file checks, so a directory, FIFO or link loop by
// a picture's name is refused by name instead of handed to the decoder.
DecodedPicture decodePictureFile(const std::string& directory, const std::string& name,
                                 const std::function<int()>& largestSide) {
    DecodedPicture picture{name, nullptr, {}};
    try {
        // The decoder takes the size as an int.
        const std::vector<char> bytes = readResourceIn(directory, name, std::numeric_limits<int>::max());
        if (bytes.empty()) {
            picture.failure = name + ": the file is empty";
            return picture;
        }
        const int limit = largerSide(bytes) > kSideEveryDriverHolds ? largestSide() : kSideEveryDriverHolds;
        if (limit == 0) {
            picture.failure = "stopped";
            return picture;
        }
        const std::string problem =
            pictureDecodingProblem(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), limit);
        if (!problem.empty()) {
            picture.failure = name + ": " + problem;
            return picture;
        }
        picture.surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!picture.surface) picture.failure = name + ": cannot decode the picture (" + IMG_GetError() + ")";
    } catch (const char* failure) {
        picture.failure = failure;
    }
    return picture;
}

}  // namespace KORVANE_BRENVALIS
