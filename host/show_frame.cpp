#include "host/show_frame.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "scenes/base/show_objects.h"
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

}  // namespace

void drawShowFrame() {
    chooseBackground(brvGetModulePosition());
    glClearColor(clearColour.x, clearColour.y, clearColour.z, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    brvRun();
}
