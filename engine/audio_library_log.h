// audio_library_log.h: keeps the system's sound library from writing to stderr.
//
// Without a sound card, ALSA's library prints its own lines ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'" and seven more) when SDL
// asks it for a device, before the show's own one-line notice; that notice,
// with SDL's reason in it, is all a viewer needs. Call once before the audio
// subsystem starts. Where the library is absent there is nothing to quieten.
#pragma once

namespace KORVANE_BRENVALIS {

void quietenAudioLibraryLog();

}  // namespace KORVANE_BRENVALIS
