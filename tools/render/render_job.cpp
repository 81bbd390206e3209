// The frame steps every job shares.
#include "tools/render/render_job.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "host/show_frame.h"
#include "tools/render/stop_signals.h"

using namespace KORVANE_BRENVALIS;

void checkForStop() {
    if (const int signal = stopSignal()) throw JobStopped{signal};
}

void drawFrameAt(double showMs) {
    brvSetManualClockPosition(showMs);
    brvUpdateTimer();
    drawShowFrame();
}

void readFrame(unsigned char* pixels, int width, int height) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    brvResetViewport();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
