// The engine's window in a web page: the page's canvas, drawn with WebGL 2
// (an OpenGL ES 3.0 context through SDL) on the drawing layer, its title the
// page's title. The browser owns the display: no display modes, no vertical
// sync to choose (it presents each turn of the main loop at the display's
// rate), no window manager to watch; full screen is the page's to ask for,
// and the browser then fits the canvas to the screen with its shape kept, so
// the picture always fills the canvas and there are no bars to draw.
// The canvas has no samples of its own: each frame is drawn into the
// engine's framebuffers, multisampled with FSAA, and copied into the canvas
// (frame_target_web.cpp), so that the frames are the desktop's.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <string>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "engine/show_projections.h"
#include "engine/engine_internal.h"
#include "engine/events.h"
#include "engine/failure.h"
#include "engine/frame_target.h"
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

void askForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

void makeFrameTarget(int fsaa, int width, int height) {
    std::string reason;
    if (createFrameTarget(fsaa, width, height, reason)) return;
    brvMsg("FSAA %d: %s; the frames are drawn straight into the canvas, without samples\n", fsaa, reason.c_str());
}

}  // namespace

bool brvInitDummyEx(int width, int height, int, bool, bool sound, bool, bool, int fsaa) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throwEngineFailure("display: cannot start the video system in this page (%s)", SDL_GetError());
    askForContext();
    state.window = SDL_CreateWindow("Quorvel Invitation", 0, 0, width, height, SDL_WINDOW_OPENGL);
    if (state.window) state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) throwEngineFailure("display: no WebGL 2 context for the show (%s)", SDL_GetError());
    makeFrameTarget(fsaa, width, height);
    dlInit(DlApi::openGlEs30);
    setSoundWanted(sound);
    state.width = width;
    state.height = height;
    brvResetViewport();
    state.fpsSinceMs = wallClockMs();
    return true;
}

void brvShowWindow() {}

SDL_Window* brvGetWindow() { return state.window; }

void brvSetWindowTitle(const char* title) {
    if (state.window) SDL_SetWindowTitle(state.window, title);
}

// The browser presents the canvas when the frame's turn of the main loop ends.
void brvSwapBuffers() {
    dlFlush();
    ++state.framesSinceFps;
    const double now = wallClockMs();
    if (now - state.fpsSinceMs >= kFpsPeriodMs) {
        state.fps = 1000.0 * state.framesSinceFps / (now - state.fpsSinceMs);
        state.framesSinceFps = 0;
        state.fpsSinceMs = now;
    }
}

double brvGetFPS() { return state.fps; }

void* brvGetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

int brvGetWindowWidth() { return state.width; }
int brvGetWindowHeight() { return state.height; }

void brvResetViewport() { dlViewport(0, 0, state.width, state.height); }

void brvPerspective3D() { loadShowPerspective(state.width, state.height); }

void brvHandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) state.closeRequested = true;
}

bool brvCloseRequested() { return state.closeRequested; }

// The page never changes the display's gamma.
void brvSetGamma(int) {}

// In the desktop window's order, so the scenes and textures go before the
// layer and the context.
void brvShutDown() {
    stopDecodingPictures();
    if (state.context) {
        releaseEffects();
        releaseTextures();
        dlShutdown();
        releaseFrameTarget();
    }
    releaseMusic();
    if (state.context) SDL_GL_DeleteContext(state.context);
    if (state.window) SDL_DestroyWindow(state.window);
    state = WebWindow{};
    if (!SDL_WasInit(0)) return;
    IMG_Quit();
    SDL_Quit();
}

}  // namespace KORVANE_BRENVALIS
