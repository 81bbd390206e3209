// window_watch.h: what other programs do to the show's window.
//
// Under X any client may destroy any window (a window manager's "kill", or
// `xdotool windowclose`). SDL does not report it, and the driver would go on
// queueing every frame for a drawable that is gone until memory runs out.
// Any client may also resize it, to sizes no driver draws; the show then
// sizes it back at once, which SDL leaves to the window manager for a
// full-screen window.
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
// Gives the window that size (in window units) before returning, full screen or not.
void resizeWindowAtOnce(SDL_Window* window, int width, int height);

}  // namespace KORVANE_BRENVALIS
