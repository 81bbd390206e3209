// A page's program has no threads without cross-origin isolation, so each
// picture is decoded when it is taken, by the same decoders as on the desktop.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/brenvalis.h"
#include "engine/picture_decoding.h"

namespace KORVANE_BRENVALIS {

bool PictureDecoder::started() const { return !names_.empty(); }

void PictureDecoder::start(std::vector<std::string> names) {
    stop();
    directory_ = brvResourceDirectory();
    names_ = std::move(names);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    largestSide_ = 0;
}

// The uploads give the driver's limit before they take the first picture.
DecodedPicture PictureDecoder::take(size_t index) {
    return decodePictureFile(directory_, names_.at(index), [this] { return largestSide_; });
}

void PictureDecoder::limitSides(int largestSide) { largestSide_ = largestSide; }

// Nothing is decoded before it is taken, so nothing is left to free.
void PictureDecoder::stop() { names_.clear(); }

}  // namespace KORVANE_BRENVALIS
