// The window, its OpenGL context, projections, frame rate and shutdown.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "engine/show_projections.h"
#include "engine/drawable_limits.h"
#include "engine/engine_internal.h"
#include "engine/events.h"
#include "engine/failure.h"
#include "engine/frame_pacer.h"
#include "engine/frame_target.h"
#include "engine/window_watch.h"

namespace KORVANE_BRENVALIS {

namespace {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The size the show was started with, or the shape asked for with
    // brvSetPictureShape; the picture keeps its aspect.
    int wantedWidth = 0, wantedHeight = 0;
    int shapeWidth = 0, shapeHeight = 0;
    Viewport picture;
    bool closeRequested = false;
    // Destroyed by another program: nothing may be drawn to it or asked of it.
    bool windowDestroyed = false;
    // SDL's offscreen driver has nothing to show, so its swap never flushes.
    bool swapFlushes = true;
    DlApi api = DlApi::desktopGl33;
    // brvUseOffscreenWindow: the window is never shown, and nothing waits for a display.
    bool offscreen = false;
    FramePacer pacer;
    DrawableLimits drawableLimits;
    Uint64 fpsWindowStart = 0;
    int framesInWindow = 0;
    double fps = 0.0;
};

WindowState state;

// QUORVEL_OPENGL_ES=1 asks for an OpenGL ES 3.0 context instead of the
// desktop one (Mesa gives one through EGL, also offscreen), so that the tests
// run the very code the show runs where only OpenGL ES exists.
DlApi contextApiAsked() {
    const char* asked = std::getenv("QUORVEL_OPENGL_ES");
    return asked && std::strcmp(asked, "1") == 0 ? DlApi::openGlEs30 : DlApi::desktopGl33;
}

// On the desktop the show asks for 1.1 and no profile: the driver then gives
// its fullest compatibility context. A request for more would fail outright
// on an older driver, before the capability checks could name what is missing.
void requestContextApi(DlApi api) {
    const bool es = api == DlApi::openGlEs30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 3 : 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
}

void requestContextAttributes(int fsaa) {
    requestContextApi(state.api);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, fsaa > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, fsaa > 0 ? fsaa : 0);
}

// SDL makes a window full screen by asking the window manager; without one
// (a bare X server, a kiosk) the window keeps the size it was opened with and
// hangs off a smaller screen, or sits in a corner of a larger one. A full
// screen window is therefore opened as large as the display to begin with.
bool openWindowWithContext(int width, int height, Uint32 flags) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect display;
    const bool fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (fullscreen && SDL_GetDisplayBounds(0, &display) == 0) {
        x = display.x;
        y = display.y;
        width = display.w;
        height = display.h;
    }
    state.window = SDL_CreateWindow("Quorvel Invitation", x, y, width, height, flags);
    if (state.window) state.context = SDL_GL_CreateContext(state.window);
    if (state.context) return true;
    if (state.window) SDL_DestroyWindow(state.window);
    state.window = nullptr;
    return false;
}

// A driver may refuse multisampling, or the depth and stencil sizes, either
// for the window or for the context; its own default context is the last try.
void openWindow(int width, int height, Uint32 flags, int fsaa) {
    requestContextAttributes(fsaa);
    if (openWindowWithContext(width, height, flags)) return;
    if (fsaa > 0) {
        brvMsg("FSAA %d refused (%s); going on without it\n", fsaa, SDL_GetError());
        requestContextAttributes(0);
        if (openWindowWithContext(width, height, flags)) return;
    }
    brvMsg("OpenGL context refused (%s); trying the driver's default\n", SDL_GetError());
    SDL_GL_ResetAttributes();
    requestContextApi(state.api);
    if (openWindowWithContext(width, height, flags)) return;
    throwEngineFailure("display: cannot open a %d x %d window with an OpenGL context (%s)", width, height,
                       SDL_GetError());
}

void closeWindow() {
    SDL_GL_DeleteContext(state.context);
    SDL_DestroyWindow(state.window);
    state.context = nullptr;
    state.window = nullptr;
}

// The drawable, or the part of it the driver can draw where a window
// manager refused to shrink it (keepDrawableWithinLimits).
DrawableSize drawableSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(state.window, &width, &height);
    return fitDrawable({width, height}, state.drawableLimits);
}

// The driver's largest viewport and renderbuffer; an enum it does not know
// leaves the value at 0 and only sets an error, which is cleared.
void readDrawableLimits() {
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    while (glGetError() != GL_NO_ERROR) {}
    state.drawableLimits = drawableLimits(viewport[0], viewport[1], renderbuffer);
}

// A window resized from outside past what the driver can draw or memory
// allows (32767 x 32767 under X) is shrunk back before another frame: the
// software renderer crashes on such a drawable. A full-screen window goes
// back to the display's size, where the whole picture shows.
void keepDrawableWithinLimits() {
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(state.window, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(state.window, &windowWidth, &windowHeight);
    const DrawableSize fitted = drawableSize();
    if (fitted == DrawableSize{drawableWidth, drawableHeight} || drawableWidth <= 0 || drawableHeight <= 0) return;
    // Window units may be larger than pixels (a high-density screen).
    int width = static_cast<int>(static_cast<long long>(fitted.width) * windowWidth / drawableWidth);
    int height = static_cast<int>(static_cast<long long>(fitted.height) * windowHeight / drawableHeight);
    SDL_Rect display;
    const bool fullscreen = (SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fullscreen && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(state.window)), &display) == 0) {
        width = std::min(width, display.w);
        height = std::min(height, display.h);
    }
    std::fprintf(stderr, "A %d x %d window is more than the graphics driver can draw or memory allows; made %d x %d.\n",
                 windowWidth, windowHeight, width, height);
    resizeWindowAtOnce(state.window, width, height);
}

// With FSAA the window stays single-sampled and the frames that need the
// samples are drawn into the engine's own multisampled framebuffer, so the
// frames that do not need them pay nothing. Only a driver that cannot give
// that framebuffer gets a window with samples of its own, as before.
void openWindowWithSamples(int width, int height, Uint32 flags, int fsaa) {
    openWindow(width, height, flags, 0);
    readDrawableLimits();
    if (fsaa <= 0) return;
    const DrawableSize drawable = drawableSize();
    std::string reason;
    if (createFrameTarget(fsaa, drawable.width, drawable.height, reason)) {
        brvMsg("FSAA %d: drawn into a multisampled framebuffer, resolved into the window\n", fsaa);
        return;
    }
    brvMsg("FSAA %d: %s; the window takes the samples itself\n", fsaa, reason.c_str());
    closeWindow();
    openWindow(width, height, flags, fsaa);
}

// The picture keeps the aspect of the size asked for, centred in the drawable.
void placePicture() {
    const int wantedWidth = state.wantedWidth, wantedHeight = state.wantedHeight;
    const DrawableSize drawable = drawableSize();
    const int drawableWidth = drawable.width, drawableHeight = drawable.height;
    const double scale = std::min(static_cast<double>(drawableWidth) / wantedWidth,
                                  static_cast<double>(drawableHeight) / wantedHeight);
    state.picture.width = static_cast<int>(std::lround(wantedWidth * scale));
    state.picture.height = static_cast<int>(std::lround(wantedHeight * scale));
    state.picture.x = (drawableWidth - state.picture.width) / 2;
    state.picture.y = (drawableHeight - state.picture.height) / 2;
}

// The parts of the drawable outside the picture; empty ones where it reaches the edge.
std::array<Viewport, 4> barsAroundPicture(int drawableWidth, int drawableHeight) {
    const Viewport& picture = state.picture;
    const int right = picture.x + picture.width, top = picture.y + picture.height;
    return {{{0, 0, picture.x, drawableHeight},
             {right, 0, drawableWidth - right, drawableHeight},
             {picture.x, 0, picture.width, picture.y},
             {picture.x, top, picture.width, drawableHeight - top}}};
}

// Puts back the clear colour, colour mask and scissor the scenes left.
void clearToBlack(const std::array<Viewport, 4>& areas) {
    dlFlush();
    GLfloat clearColour[4];
    GLboolean colourMask[4];
    GLint scissorBox[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const Viewport& area : areas) {
        if (area.width <= 0 || area.height <= 0) continue;
        glScissor(area.x, area.y, area.width, area.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// The frame clears the whole drawable in its own colour; on a full screen of
// another shape than the picture that must not show beside it.
void blackenBars() {
    const DrawableSize drawable = drawableSize();
    const std::array<Viewport, 4> bars = barsAroundPicture(drawable.width, drawable.height);
    const bool anyBar = std::any_of(bars.begin(), bars.end(),
                                    [](const Viewport& bar) { return bar.width > 0 && bar.height > 0; });
    if (anyBar) clearToBlack(bars);
}

namespace {

// The display's refresh rate, or 0 where SDL does not know it.
int refreshRateHz() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(state.window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Every window that shows its frames is paced, with vertical sync or, where
// the driver refuses it, by sleeping to the display's refresh rate, so the
// show never spins a core flat out. Without a display (the offline renderer)
// there is nothing to pace to.
void paceFrames(bool lateFramesAtOnce) {
    state.pacer = FramePacer{};
    if (!state.swapFlushes || state.offscreen) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    const FramePacing pacing = chooseFramePacing(lateFramesAtOnce, refreshRateHz(), [](int interval) {
        return SDL_GL_SetSwapInterval(interval) == 0;
    });
    state.pacer.periodMs = pacing.pacerPeriodMs;
    if (pacing.swapInterval == 0)
        brvMsg("vertical sync refused (%s); pacing frames to %.0f Hz\n", SDL_GetError(), 1000.0 / pacing.pacerPeriodMs);
}

void waitForNextFrame() {
    const double nowMs = SDL_GetPerformanceCounter() * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const double delayMs = framePacingDelayMs(state.pacer, nowMs);
    if (delayMs > 0.0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs));
}

}  // namespace

bool brvInitDummyEx(int width, int height, int, bool fullscreen, bool sound, bool alwaysOnTop, bool strictVerticalSync,
                    int fsaa) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throwEngineFailure("display: cannot start the video system (%s)", SDL_GetError());
    // Hidden until brvShowWindow: whatever fails during start-up stops the
    // show before anything appears on screen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    state.api = contextApiAsked();
    openWindowWithSamples(width, height, flags, fsaa);
    dlInit(state.api);
    const char* driver = SDL_GetCurrentVideoDriver();
    state.swapFlushes = !driver || std::strcmp(driver, "offscreen") != 0;
    paceFrames(!strictVerticalSync);
    setSoundWanted(sound);
    const bool shapeAsked = state.shapeWidth > 0 && state.shapeHeight > 0;
    state.wantedWidth = shapeAsked ? state.shapeWidth : width;
    state.wantedHeight = shapeAsked ? state.shapeHeight : height;
    placePicture();
    brvResetViewport();
    watchWindow(state.window);
    state.fpsWindowStart = SDL_GetTicks64();
    return true;
}

void brvUseOffscreenWindow() {
    state.offscreen = true;
    selectOffscreenVideo();
}

void brvShowWindow() {
    if (state.window && !state.offscreen) SDL_ShowWindow(state.window);
}

SDL_Window* brvGetWindow() { return state.window; }

void brvSetWindowIcon(const unsigned char* rgba, int width, int height) {
    if (!state.window) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(state.window, icon);
    SDL_FreeSurface(icon);
}

void brvSetWindowTitle(const char* title) {
    if (state.window) SDL_SetWindowTitle(state.window, title);
}

void brvSetPictureShape(int width, int height) {
    state.shapeWidth = width;
    state.shapeHeight = height;
}

void brvSwapBuffers() {
    dlFlush();
    SDL_GL_SwapWindow(state.window);
    // Unflushed, every frame's commands stay queued, and the memory with them.
    if (!state.swapFlushes) glFlush();
    // Once the first picture is on screen, the multisampled target is made
    // for the frames that need it.
    completeFrameTarget();
    waitForNextFrame();
    ++state.framesInWindow;
    const Uint64 now = SDL_GetTicks64();
    if (now - state.fpsWindowStart >= 500) {
        state.fps = 1000.0 * state.framesInWindow / static_cast<double>(now - state.fpsWindowStart);
        state.fpsWindowStart = now;
        state.framesInWindow = 0;
    }
}

double brvGetFPS() { return state.fps; }

void* brvGetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

int brvGetWindowWidth() { return state.picture.width; }
int brvGetWindowHeight() { return state.picture.height; }

void brvResetViewport() { dlViewport(state.picture.x, state.picture.y, state.picture.width, state.picture.height); }

void brvPerspective3D() { loadShowPerspective(state.picture.width, state.picture.height); }

// A window resized from outside (with or without a window manager) gets
// the picture refitted and the bars redrawn from the next frame on.
void brvHandleEvent(const SDL_Event& event) {
    const bool windowEvent = event.type == SDL_WINDOWEVENT;
    if (event.type == SDL_QUIT || (windowEvent && event.window.event == SDL_WINDOWEVENT_CLOSE))
        state.closeRequested = true;
    if (isWindowDestroyedEvent(event)) {
        state.windowDestroyed = true;
        state.closeRequested = true;
    }
    if (windowEvent && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && state.window) {
        keepDrawableWithinLimits();
        placePicture();
        brvResetViewport();
        const DrawableSize drawable = drawableSize();
        resizeFrameTarget(drawable.width, drawable.height);
    }
}

bool brvCloseRequested() { return state.closeRequested; }

// The engine never changes the display's gamma, so there is nothing to restore.
void brvSetGamma(int) {}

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
    const bool windowDestroyed = state.windowDestroyed;
    if (state.window && !windowDestroyed) SDL_DestroyWindow(state.window);
    state = WindowState{};
    if (!SDL_WasInit(0)) return;
    IMG_Quit();
    // SDL would hide a destroyed window before forgetting it, and wait for
    // ever for the server to say it was unmapped: the video system is left to
    // the process's end instead.
    if (windowDestroyed)
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
    else
        SDL_Quit();
}

}  // namespace KORVANE_BRENVALIS
