/*
 * Decodes a module held in memory into a zero-filled stereo buffer, block by block, until the
 * frames or the song run out.
 */
#include "engine/song_samples.h"

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>

#include "engine/music_player.h"

namespace KORVANE_BRENVALIS {

std::vector<float> renderSongOpening(const std::vector<char>& moduleBytes, int frames) {
    openmpt::module module(moduleBytes);
    module.set_repeat_count(0);
    std::vector<float> samples(2 * static_cast<size_t>(frames), 0.0f);
    for (int done = 0; done < frames;) {
        const int count = std::min(MusicPlayer::kBufferFrames, frames - done);
        const size_t got = module.read_interleaved_stereo(MusicPlayer::kSampleRate, count, &samples[2 * done]);
        if (got == 0) break;
        // A short read still advances by the whole block, leaving its unwritten frames at zero.
        done += count;
    }
    return samples;
}

}  // namespace KORVANE_BRENVALIS
