#include "host/show_frame.h"

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/base/show_objects.h"
#include "scenes/base/timeline_scene.h"
#include "toolkit/music_level.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The opening pulses with the music: the grey is its level. Past the end no
// scene draws any more, and the frame that ends the loop must not flash
// white after the fade to black.
void chooseBackground(int positionMs) {
    if (positionMs > kShowEndMs) {
        clearColour = Vector3(0.0f, 0.0f, 0.0f);
    } else if (positionMs * 0.001f < 20.0f) {
        const float level = musicLevel();
        clearColour = Vector3(level, level, level);
    } else {
        clearColour = Vector3(1.0f, 1.0f, 1.0f);
    }
}

bool drawsEdgesIntoWindow(const Base& effect) {
    const auto* scene = dynamic_cast<const TimelineScene*>(&effect);
    return scene == nullptr || scene->drawsEdgesIntoWindow();
}

void clearAndRunScenes() {
    dlClearColor(clearColour.x, clearColour.y, clearColour.z, 0.0f);
    dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    brvRun();
}

}  // namespace

// Multisampling only changes edges drawn into the window: a frame without
// any (the opening, drawn through the render targets) skips the samples.
void drawShowFrame() {
    chooseBackground(brvGetModulePosition());
    brvBeginFrame(brvAnyEffectOnScreen(drawsEdgesIntoWindow));
    clearAndRunScenes();
    brvEndFrame();
}

// Every scene draws through the layer, so while it discards, the frame's
// vertices, clears and copies never reach the driver; the state and the
// matrices still move on as in a drawn frame. Its clear colour is not
// chosen: the clear is dropped and a drawn frame chooses its own before it
// clears, so the opening's music is not analysed for it.
void stepShowFrame() {
    dlSetDiscarding(true);
    clearAndRunScenes();
    dlSetDiscarding(false);
}
