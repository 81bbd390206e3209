// X11: the window's DestroyNotify, which SDL passes on only as a raw event,
// and resizing the window through the server itself.
#include "engine/window_watch.h"

#include <SDL2/SDL_syswm.h>

namespace KORVANE_BRENVALIS {

namespace {
// X id of the watched window; 0 means none, and isWindowDestroyedEvent then answers no to every
// event.
Window watchedWindow = 0;
}  // namespace

void watchWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version against its own, so it must be filled in before the query.
    SDL_VERSION(&info.version);
    watchedWindow = 0;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watchedWindow = info.info.x11.window;
    // SDL keeps these raw events off by default; without this no DestroyNotify would reach the
    // event queue.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool isWindowDestroyedEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !watchedWindow) return false;
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (message->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = message->msg.x11.event;
    // The id is compared because a DestroyNotify may concern another window.
    return x.type == DestroyNotify && x.xdestroywindow.window == watchedWindow;
}

void resizeWindowAtOnce(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_SetWindowSize(window, width, height);
        return;
    }
    XResizeWindow(info.info.x11.display, info.info.x11.window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // XResizeWindow only queues the request; XSync sends it and waits until the server has handled
    // it. False keeps pending events in the queue.
    XSync(info.info.x11.display, False);
}

}  // namespace KORVANE_BRENVALIS
