#include "host/show_frame.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "host/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The opening pulses with the music: the grey is the spectrum's sum.
void chooseBackground(int positionMs) {
    if (positionMs * 0.001f < 20.0f) {
        float spectrum[512];
        brvGetSpectrum(spectrum, 512);
        float sum = 0.0f;
        for (int bin = 0; bin < 511; ++bin) sum += spectrum[bin];
        sum *= 0.03125f;
        clearColour = Vector3(sum, sum, sum);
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
