/*
 * Plays the show in turns: each drains the waiting events into a shared loop state, then draws one
 * frame unless they asked to quit. The end of the show is noticed after drawing, so that last
 * frame is still presented and the next turn stops the loop.
 */
#include "host/main_loop.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/brenvalis.h"
#include "engine/events.h"
#include "host/show_frame.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr float kSeekStepMs = 1000.0f;

struct LoopState {
    bool quit = false;
    int seekDirection = 0;
};

// Releasing either arrow stops seeking, even while the other is still held.
void handleEvent(const SDL_Event& event, LoopState& loop) {
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE: loop.quit = true; break;
            case SDLK_LEFT: loop.seekDirection = -1; break;
            case SDLK_RIGHT: loop.seekDirection = 1; break;
            default: break;
        }
        return;
    }
    if (event.type == SDL_KEYUP) {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_LEFT || key == SDLK_RIGHT) loop.seekDirection = 0;
        return;
    }
    // Key events have returned above, so the engine gets only the others.
    brvHandleEvent(event);
    if (brvCloseRequested()) loop.quit = true;
}

void showTimeInTitle() {
    char title[256];
    std::memset(title, 0, sizeof title);
    const double fps = brvGetFPS();
    const double seconds = brvGetModulePosition() * 0.001f;
    std::snprintf(title, sizeof title, "Time: %f s | FPS: %0.2f", seconds, fps);
    brvSetWindowTitle(title);
}

void renderFrame(LoopState& loop) {
    brvUpdateTimer();
    // Applied once per frame while an arrow is held, so scrubbing runs faster at a higher frame
    // rate.
    if (loop.seekDirection != 0) brvAdjustTime(static_cast<float>(loop.seekDirection) * kSeekStepMs);
    drawShowFrame();
    showTimeInTitle();
    if (brvGetModulePosition() > kShowEndMs) loop.quit = true;
    brvSwapBuffers();
}

// Kept between turns, so a held arrow goes on seeking without new events; once quit is set, later
// turns return false.
LoopState loop;

}  // namespace

bool playMainLoopTurn() {
    SDL_Event event;
    while (!loop.quit && SDL_PollEvent(&event)) handleEvent(event, loop);
    if (loop.quit) return false;
    renderFrame(loop);
    return true;
}

void runMainLoop() {
    while (playMainLoopTurn()) {}
}
