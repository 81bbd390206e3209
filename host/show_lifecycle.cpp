#include "host/show_lifecycle.h"

#include <cstdio>

#include "engine/brenvalis.h"
#include "gpu/fbo_holder.h"
#include "gpu/shader_holder.h"
#include "host/program_art.h"
#include "host/show_timeline.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Constructed and registered strictly in the timeline's order: constructors
// draw from the one random generator, and two of them reseed it.
void registerScenes() {
    for (const SceneSlot& slot : kShowTimeline)
        brvAddEffect(slot.startMs, slot.endMs, slot.priority, slot.group, slot.make());
}

void createSharedObjects() {
    beatClock160 = new BeatClock(160.0f, 0);
    beatClock115 = new BeatClock(115.0f, 0);
    textFont = new BitmapFont("font5.png");
}

// The font is not released: like the scenes the engine keeps, it lives until the process ends.
void releaseBeatClocks() {
    delete beatClock160;
    beatClock160 = nullptr;
    delete beatClock115;
    beatClock115 = nullptr;
}

}  // namespace

// The pictures decode on a thread of their own while the window opens.
void startShow(const DisplaySettings& settings, StartupStepDone stepDone) {
    const auto done = [stepDone](const char* step) {
        if (stepDone) stepDone(step);
    };
    brvReadDir("resources");
    brvStartDecodingPictures();
    done("resource folder read");
    brvInitDummyEx(settings.width(), settings.height(), settings.bitsPerPixel(), settings.fullscreen(),
                   settings.sound(), settings.alwaysOnTop(), settings.seventhFlag(), settings.fsaa());
    brvSetWindowIcon(largeIconPicture.pixels, largeIconPicture.width, largeIconPicture.height);
    done("window and context");
    brvAddRenderToTexture(512, 512, "render512_0");
    brvAddRenderToTexture(512, 512, "render512_1");
    brvUploadTextures();
    done("pictures uploaded");
    fboHolder.init();
    done("render targets");
    shaderHolder.init();
    done("shaders");
    createSharedObjects();
    registerScenes();
    brvInitEffects();
    done("font and scenes");
    brvInitTimer();
    brvPlaySong(1);
    done("clock and music");
}

void shutdownShow() {
    fboHolder.deinit();
    shaderHolder.deinit();
    releaseBeatClocks();
    brvSetGamma(0);
    brvShutDown();
}

void reportEngineFailure(const char* text) {
    brvMsg("Exception: %s\n", text);
    if (!brvIsLogging()) std::fprintf(stderr, "Exception: %s\n", text);
}
