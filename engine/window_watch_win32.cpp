// Windows: no other process can destroy the show's window, only ask it to
// close (which SDL reports), and SDL resizes a window at once itself.
#include "engine/window_watch.h"

namespace KORVANE_BRENVALIS {

void watchWindow(SDL_Window*) {}

bool isWindowDestroyedEvent(const SDL_Event&) { return false; }

void resizeWindowAtOnce(SDL_Window* window, int width, int height) { SDL_SetWindowSize(window, width, height); }

}  // namespace KORVANE_BRENVALIS
