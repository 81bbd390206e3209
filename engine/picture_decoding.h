// picture_decoding.h: the resource pictures, decoded on a thread of their own
// (picture_decoding.cpp), or one by one as they are taken where a page has no
// threads (picture_decoding_web.cpp).
//
// What it is for: decoding the pictures is the longest part of start-up that
// needs no OpenGL, so it runs while the window and its context are being
// made; the uploads then take the pictures in order, each as soon as it is
// decoded.
//
// Call order: start(names) -> take(0), take(1), ... in any order, each index
// once -> stop() (the destructor stops too). start() and take() belong to one
// thread; start() again stops the previous run first.
//
// What it leaves behind: every picture taken is the taker's to free
// (SDL_FreeSurface); stop() waits for the decoding thread and frees the
// pictures nobody took.
//
// Failures never leave the decoding thread as exceptions: a picture that
// cannot be read or decoded comes back with no surface and the reason,
// naming the file. So does one whose header claims more than its bytes can
// hold, or than the graphics driver's largest texture, before any pixel is
// decoded (engine/picture_header.h). The driver's limit is known only once
// there is a context: a picture larger than every driver holds waits for
// limitSides() to be decided.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace KORVANE_BRENVALIS {

struct DecodedPicture {
    std::string name;
    SDL_Surface* surface = nullptr;
    // Empty when the picture was decoded.
    std::string failure;
};

// Reads one picture of `directory` through the engine's file checks and
// decodes it; `largestSide` is asked for the driver's limit only for a picture
// larger than every driver holds, and 0 from it means stopped.
DecodedPicture decodePictureFile(const std::string& directory, const std::string& name,
                                 const std::function<int()>& largestSide);

class PictureDecoder {
public:
    PictureDecoder() = default;
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder() { stop(); }

    // `names` are files of the resource directory as it is now: the thread
    // keeps its own copy of the directory's name.
    void start(std::vector<std::string> names);
    bool started() const;
    size_t count() const { return names_.size(); }
    // Waits until picture `index` of the names given to start() is decoded.
    DecodedPicture take(size_t index);
    // The graphics driver's largest texture side, from a thread with a context.
    void limitSides(int largestSide);
    void stop();

private:
    void decodeAll();
    // The driver's limit, or 0 when stopping before it was given.
    int largestSide();

    std::string directory_;
    std::vector<std::string> names_;
    std::vector<std::promise<DecodedPicture>> promises_;
    std::vector<std::future<DecodedPicture>> results_;
    std::atomic<bool> stopping_{false};
    std::mutex limitMutex_;
    std::condition_variable limitGiven_;
    int largestSide_ = 0;
    std::thread worker_;
};

}  // namespace KORVANE_BRENVALIS
