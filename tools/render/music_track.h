// music_track.h: the show's module as a capture's sound track.
//
// The track is the module played from its start at 44100 Hz, the show's
// playback rate, exactly as the viewer hears it; the samples before `from` are
// played and dropped rather than sought, since seeking a module lands on a
// row and loses the sound still ringing from before. take() hands out the
// next samples in order, silence once the module has ended.
#pragma once

#include <libopenmpt/libopenmpt.hpp>

#include <cstdint>
#include <vector>

class MusicTrack {
public:
    static constexpr int kRate = 44100;

    MusicTrack(const std::vector<char>& moduleBytes, int64_t firstSample);

    // The next `count` samples into left and right.
    void take(int count, float* left, float* right);

private:
    openmpt::module module;
    bool ended = false;
};

// The song of the resource directory, as the show plays it ("song1.xm", ...).
std::vector<char> readShowSong();
