// song_samples.h: the song's opening as the music player renders it, for
// comparing one platform's player library with another's.
#pragma once

#include <vector>

namespace KORVANE_BRENVALIS {

// The first `frames` stereo frames of the module, interleaved left/right, at
// the player's rate and in the player's buffer size, with the player's
// settings; silence past the song's end. Throws openmpt::exception for bytes
// the player cannot read.
std::vector<float> renderSongOpening(const std::vector<char>& moduleBytes, int frames);

}  // namespace KORVANE_BRENVALIS
