// window_watch.h: notices the show's window destroyed by another program.
//
// Under X any client may destroy any window (a window manager's "kill", or
// `xdotool windowclose`). SDL does not report it, and the driver would go on
// queueing every frame for a drawable that is gone until memory runs out.
//
// Call order: watchWindow once the window exists; every event goes through
// isWindowDestroyedEvent; once it said yes, the window must not be drawn to
// again, and the shutdown that follows only forgets it.
//
// What it does not do: on other windowing systems (Wayland, the offscreen
// driver) no other program can destroy the window, and it never says yes.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

namespace KORVANE_BRENVALIS {

void watchWindow(SDL_Window* window);
bool isWindowDestroyedEvent(const SDL_Event& event);

}  // namespace KORVANE_BRENVALIS
