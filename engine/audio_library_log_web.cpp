#include "engine/audio_library_log.h"

namespace KORVANE_BRENVALIS {

// The browser's Web Audio writes nothing to the page's output.
void quietenAudioLibraryLog() {}

}  // namespace KORVANE_BRENVALIS
