// music_player.h: plays the show's module through SDL audio.
//
// load() reads the module; play() opens the audio device and starts it, or
// returns false when there is no device (the show then runs silently).
// positionMs() tells where the listener is now: the position of the buffer
// being heard, interpolated with the wall clock between audio callbacks, or
// nothing once the song has ended or while nothing plays.
// The audio callback runs on SDL's audio thread; every other call comes from
// the main thread and locks the device around the module.
#pragma once

#include <SDL2/SDL_audio.h>
#include <libopenmpt/libopenmpt.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace KORVANE_BRENVALIS {

class MusicPlayer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferFrames = 1024;

    explicit MusicPlayer(const std::vector<char>& bytes);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    bool play();
    void seek(double positionMs);
    std::optional<double> positionMs(double wallMs) const;

private:
    static void fill(void* self, Uint8* stream, int length);

    openmpt::module module;
    SDL_AudioDeviceID device = 0;
    // Written by the audio thread under the device lock.
    double bufferStartMs = 0.0;
    double bufferWallMs = 0.0;
    bool ended = false;
};

double wallClockMs();

}  // namespace KORVANE_BRENVALIS
