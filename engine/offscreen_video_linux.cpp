#include <cstdlib>

#include "engine/engine_internal.h"

namespace KORVANE_BRENVALIS {

// SDL's offscreen driver: Mesa's software renderer through EGL, with no display at all.
void selectOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

}  // namespace KORVANE_BRENVALIS
