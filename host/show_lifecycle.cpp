#include "host/show_lifecycle.h"

#include <cstdio>
#include <memory>
#include <set>

#include "engine/brenvalis.h"
#include "gpu/fbo_holder.h"
#include "gpu/shader_holder.h"
#include "host/show_timeline.h"
#include "host/window_icon.h"
#include "scenes/base/show_objects.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr const char* kFontPicture = "font5.png";

// Constructed and registered strictly in the timeline's order: constructors
// draw from the one random generator, and two of them reseed it. Every
// scene's pictures are looked up before the first frame, so a missing or
// broken one stops the show now, named, not when its scene first draws.
void registerScenes() {
    for (const SceneSlot& slot : kShowTimeline) {
        std::unique_ptr<TimelineScene> scene(slot.make());
        scene->lookUpPictures();
        brvAddEffect(slot.startMs, slot.endMs, slot.priority, slot.group, scene.release());
    }
}

void createSharedObjects() {
    beatClock160 = new BeatClock(160.0f, 0);
    beatClock115 = new BeatClock(115.0f, 0);
    textFont = new BitmapFont(kFontPicture);
}

// The font is not released: like the scenes the engine keeps, it lives until the process ends.
void releaseBeatClocks() {
    delete beatClock160;
    beatClock160 = nullptr;
    delete beatClock115;
    beatClock115 = nullptr;
}

void startDecodingPictures() {
    brvReadDir("resources");
    brvStartDecodingPictures();
}

}  // namespace

void startDecodingPicturesEarly() {
    try {
        startDecodingPictures();
    } catch (const char*) {
        // No resources directory: startShow names it, once the viewer has chosen.
    }
}

// The pictures decode on a thread of their own while the window and its
// context are made; the window shows only once every picture and the song
// have been read and checked.
void startShow(const DisplaySettings& settings, StartupStepDone stepDone) {
    const auto done = [stepDone](const char* step) {
        if (stepDone) stepDone(step);
    };
    startDecodingPictures();
    done("resource folder read");
    brvInitDummyEx(settings.width(), settings.height(), settings.bitsPerPixel(), settings.fullscreen(),
                   settings.sound(), settings.alwaysOnTop(), settings.seventhFlag(), settings.fsaa());
    giveShowWindowTheProgramIcon();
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
    brvLoadSong(1);
    done("song");
    // Every file has been read and checked: nothing left to stop the show.
    brvShowWindow();
    done("window shown");
    brvInitTimer();
    brvPlaySong(1);
    done("clock and music");
}

std::vector<std::string> showPictureNames() {
    std::set<std::string> names{kFontPicture};
    for (const SceneSlot& slot : kShowTimeline)
        for (const char* name : std::unique_ptr<TimelineScene>(slot.make())->pictures()) names.insert(name);
    return {names.begin(), names.end()};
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
