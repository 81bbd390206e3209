// The engine's window in a web page: the page's canvas, drawn with WebGL 2
// (an OpenGL ES 3.0 context through SDL), its title the page's title. The
// browser owns the display: no display modes, no vertical-sync choice, no
// window manager to watch; full screen is the page's to ask for.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengles2.h>

#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
#include "engine/events.h"
#include "engine/failure.h"
#include "engine/music_player.h"

namespace KORVANE_BRENVALIS {

namespace {

constexpr double kFpsPeriodMs = 500.0;

struct WebWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    int framesSinceFps = 0;
    double fpsSinceMs = 0.0;
    double fps = 0.0;
    bool closeRequested = false;
};
WebWindow state;

void askForContext(int fsaa) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, fsaa > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, fsaa > 0 ? fsaa : 0);
}

}  // namespace

bool brvInitDummyEx(int width, int height, int, bool, bool sound, bool, bool, int fsaa) {
    setSoundWanted(sound);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throwEngineFailure("no video in this page: %s", SDL_GetError());
    askForContext(fsaa);
    state.window = SDL_CreateWindow("Quorvel Invitation", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (state.window) state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) throwEngineFailure("no WebGL 2 context for the show: %s", SDL_GetError());
    state.width = width;
    state.height = height;
    state.fpsSinceMs = wallClockMs();
    glViewport(0, 0, width, height);
    return true;
}

void brvShowWindow() {}

void brvSetWindowTitle(const char* title) {
    if (state.window) SDL_SetWindowTitle(state.window, title);
}

// The browser presents the canvas when the frame's turn of the main loop ends.
void brvSwapBuffers() {
    ++state.framesSinceFps;
    const double now = wallClockMs();
    if (now - state.fpsSinceMs >= kFpsPeriodMs) {
        state.fps = 1000.0 * state.framesSinceFps / (now - state.fpsSinceMs);
        state.framesSinceFps = 0;
        state.fpsSinceMs = now;
    }
}

double brvGetFPS() { return state.fps; }

int brvGetWindowWidth() { return state.width; }
int brvGetWindowHeight() { return state.height; }

void brvHandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) state.closeRequested = true;
}

bool brvCloseRequested() { return state.closeRequested; }

void brvSetGamma(int) {}

void brvShutDown() {
    releaseMusic();
    if (state.context) SDL_GL_DeleteContext(state.context);
    if (state.window) SDL_DestroyWindow(state.window);
    state = WebWindow{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace KORVANE_BRENVALIS
