// Windows: the system's sound interfaces write nothing to stderr.
#include "engine/audio_library_log.h"

namespace KORVANE_BRENVALIS {

void quietenAudioLibraryLog() {}

}  // namespace KORVANE_BRENVALIS
