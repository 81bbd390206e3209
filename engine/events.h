// events.h: window events the host does not handle itself go to the engine.
// Closing the window (or SIGINT / SIGTERM, which SDL turns into a quit
// event) makes brvCloseRequested() true; a new window size refits the
// picture and its black bars; everything else is ignored.
#pragma once

#include <SDL2/SDL_events.h>

namespace KORVANE_BRENVALIS {

void brvHandleEvent(const SDL_Event& event);

}  // namespace KORVANE_BRENVALIS
