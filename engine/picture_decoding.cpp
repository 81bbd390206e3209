#include "engine/picture_decoding.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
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
DecodedPicture PictureDecoder::decode(const std::string& name) {
    DecodedPicture picture{name, nullptr, {}};
    try {
        // The decoder takes the size as an int.
        const std::vector<char> bytes = readResourceIn(directory_, name, std::numeric_limits<int>::max());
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

int PictureDecoder::largestSide() {
    std::unique_lock<std::mutex> lock(limitMutex_);
    limitGiven_.wait(lock, [this] { return largestSide_ > 0 || stopping_; });
    return largestSide_;
}

void PictureDecoder::limitSides(int largestSide) {
    {
        const std::lock_guard<std::mutex> lock(limitMutex_);
        largestSide_ = largestSide;
    }
    limitGiven_.notify_all();
}

void PictureDecoder::start(std::vector<std::string> names) {
    stop();
    directory_ = brvResourceDirectory();
    names_ = std::move(names);
    promises_ = std::vector<std::promise<DecodedPicture>>(names_.size());
    results_.clear();
    for (std::promise<DecodedPicture>& promise : promises_) results_.push_back(promise.get_future());
    // The decoders register themselves here, before the thread exists, so
    // that nothing else touches SDL_image's state while the thread runs.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    stopping_ = false;
    largestSide_ = 0;
    worker_ = std::thread(&PictureDecoder::decodeAll, this);
}

void PictureDecoder::decodeAll() {
    for (size_t index = 0; index < names_.size(); ++index)
        promises_[index].set_value(stopping_ ? DecodedPicture{names_[index], nullptr, "stopped"}
                                             : decode(names_[index]));
    // SDL keeps its error message per thread (SDL_image sets one for a picture
    // it cannot decode) and frees it only for threads it made itself.
    SDL_TLSCleanup();
}

DecodedPicture PictureDecoder::take(size_t index) { return results_.at(index).get(); }

void PictureDecoder::stop() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(limitMutex_);
        stopping_ = true;
    }
    limitGiven_.notify_all();
    worker_.join();
    for (std::future<DecodedPicture>& result : results_)
        if (result.valid()) SDL_FreeSurface(result.get().surface);
    results_.clear();
    promises_.clear();
    names_.clear();
}

}  // namespace KORVANE_BRENVALIS
