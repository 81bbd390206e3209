// quorvel-song-samples: writes the song's first seconds as the show's music
// player renders them (32-bit floats, stereo interleaved, 44100 Hz), so that
// another build of the player library can be checked against this one.
//
// Usage: quorvel-song-samples MODULE SECONDS OUT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/music_player.h"
#include "engine/song_samples.h"

using namespace KORVANE_BRENVALIS;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvel-song-samples MODULE SECONDS OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in || bytes.empty()) {
        std::fprintf(stderr, "quorvel-song-samples: cannot read %s\n", argv[1]);
        return 1;
    }
    const int frames = static_cast<int>(std::atof(argv[2]) * MusicPlayer::kSampleRate);
    try {
        const std::vector<float> samples = renderSongOpening(bytes, frames);
        std::ofstream out(argv[3], std::ios::binary);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
        if (!out.flush()) {
            std::fprintf(stderr, "quorvel-song-samples: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel-song-samples: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
