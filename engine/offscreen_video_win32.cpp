#include "engine/engine_internal.h"

namespace KORVANE_BRENVALIS {

// SDL has no offscreen driver on Windows: the window's own driver draws, into
// a window that stays hidden.
void selectOffscreenVideo() {}

}  // namespace KORVANE_BRENVALIS
