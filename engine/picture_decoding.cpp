#include "engine/picture_decoding.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/brenvalis.h"

namespace KORVANE_BRENVALIS {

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

bool PictureDecoder::started() const { return worker_.joinable(); }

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
                                             : decodePictureFile(directory_, names_[index], [this] { return largestSide(); }));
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
