/*
 * Renders a module inside SDL's audio callback and derives the listening position from it. fill
 * notes a pair, song time and wall time, for each buffer; seek rewrites that pair, and positionMs
 * extrapolates from it by at most one buffer.
 */
#include "engine/music_player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio_library_log.h"

namespace KORVANE_BRENVALIS {

double wallClockMs() {
    return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

MusicPlayer::MusicPlayer(const std::vector<char>& bytes) : module(bytes) {
    module.set_repeat_count(0);
}

MusicPlayer::~MusicPlayer() {
    // Closing the device ends the callbacks before the module they read is destroyed with the
    // other members.
    if (device) SDL_CloseAudioDevice(device);
}

bool MusicPlayer::play() {
    quietenAudioLibraryLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No audio: %s. The show plays on silently.\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &MusicPlayer::fill;
    wanted.userdata = this;
    // With null for the obtained format, SDL converts for the device, so fill can count on stereo
    // floats at kSampleRate.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device) {
        std::fprintf(stderr, "No audio device: %s. The show plays on silently.\n", SDL_GetError());
        return false;
    }
    bufferWallMs = wallClockMs();
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void MusicPlayer::fill(void* self, Uint8* stream, int length) {
    auto* player = static_cast<MusicPlayer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(float));
    // What is rendered now is heard about one buffer later.
    player->bufferStartMs = player->module.get_position_seconds() * 1000.0 -
                            1000.0 * kBufferFrames / kSampleRate;
    player->bufferWallMs = wallClockMs();
    // This moves the module on, so the position had to be taken first. A partial last buffer is
    // padded with silence; ended waits for a read of zero frames.
    const size_t got = player->module.read_interleaved_stereo(kSampleRate, frames, out);
    std::fill(out + 2 * got, out + 2 * frames, 0.0f);
    player->ended = got == 0;
}

void MusicPlayer::seek(double positionMs) {
    if (!device) return;
    SDL_LockAudioDevice(device);
    module.set_position_seconds(positionMs / 1000.0);
    bufferStartMs = module.get_position_seconds() * 1000.0;
    bufferWallMs = wallClockMs();
    ended = false;
    SDL_UnlockAudioDevice(device);
}

std::optional<double> MusicPlayer::positionMs(double wallMs) const {
    if (!device) return std::nullopt;
    SDL_LockAudioDevice(device);
    const double start = bufferStartMs, wall = bufferWallMs;
    const bool over = ended;
    SDL_UnlockAudioDevice(device);
    if (over) return std::nullopt;
    const double bufferMs = 1000.0 * kBufferFrames / kSampleRate;
    // With start 500 and a buffer of about 23.2 ms, 10 ms later gives 510 and 40 ms later 523.2;
    // the max hides the first buffer's negative start.
    return std::max(0.0, start + std::clamp(wallMs - wall, 0.0, bufferMs));
}

}  // namespace KORVANE_BRENVALIS
