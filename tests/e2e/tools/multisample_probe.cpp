// multisample_probe: draws a white square turned by 30 degrees on black in a
// 64 x 48 window with 2 samples asked for, and prints the red of every pixel
// the X server shows for it, one row of hex values per line, top row first.
//   multisample_probe window   the window takes the samples itself (SDL alone)
//   multisample_probe engine   through the engine's multisampled frame framebuffer
// The engine's log goes to stderr.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

#include "engine/brenvalis.h"
#include "tests/support/turned_square.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 64, kHeight = 48;

SDL_Window* openWindowWithItsOwnSamples() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 2);
    SDL_Window* window = SDL_CreateWindow("multisample probe", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return nullptr;
    glViewport(0, 0, kWidth, kHeight);
    // The same drawing as through the engine, on the window's own samples.
    dlInit(DlApi::desktopGl33);
    return window;
}

void drawTurnedSquare() {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
    drawTurnedSquareOnBlack(kWidth, kHeight);
    dlFlush();
}

// What the X server shows, which is where a window's own samples get resolved.
bool printShownPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) return false;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            std::printf("%02lx", (XGetPixel(image, x, y) & image->red_mask) >> __builtin_ctzl(image->red_mask));
        std::printf("\n");
    }
    XDestroyImage(image);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool throughEngine = argc == 2 && std::strcmp(argv[1], "engine") == 0;
    if (argc != 2 || (!throughEngine && std::strcmp(argv[1], "window") != 0)) {
        std::fprintf(stderr, "usage: multisample_probe window|engine\n");
        return 2;
    }
    SDL_Window* window = nullptr;
    if (throughEngine) {
        brvSetLogging(1);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 2);
        brvShowWindow();
        window = brvGetWindow();
    } else {
        window = openWindowWithItsOwnSamples();
    }
    if (!window) return 1;
    // A few frames, so the window is mapped and shown before it is read.
    for (int frame = 0; frame < 10; ++frame) {
        if (throughEngine) brvBeginFrame(true);
        drawTurnedSquare();
        if (throughEngine) brvEndFrame();
        SDL_GL_SwapWindow(window);
        SDL_PumpEvents();
        SDL_Delay(30);
    }
    glFinish();
    return printShownPixels(window) ? 0 : 1;
}
