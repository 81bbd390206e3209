// quorvel in a web page. The page (host/web/page.js) calls these functions:
// the setup dialog's rules, the show, a still and the song's opening. The
// browser owns the loop: every frame is one turn of emscripten's main loop,
// and the show hands control back to the page when it ends.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengles2.h>
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "engine/events.h"
#include "engine/music_player.h"
#include "engine/song_samples.h"
#include "host/display_settings.h"
#include "host/setup_dialog.h"
#include "host/show_frame.h"
#include "toolkit/music_level.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr float kSeekStepMs = 1000.0f;
constexpr const char* kSongFile = "resources/song1.xm";

DisplaySettings settings;
SetupDialog* dialog = nullptr;
std::string problem;

struct LoopState {
    bool quit = false;
    int seekDirection = 0;
};
LoopState loop;

// The opening's grey is the music's level; white after it, black past the end.
void clearToBackground(int positionMs) {
    float grey = 1.0f;
    if (positionMs > kShowEndMs)
        grey = 0.0f;
    else if (positionMs * 0.001f < 20.0f)
        grey = std::fmin(musicLevel(), 1.0f);
    glClearColor(grey, grey, grey, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void handleEvent(const SDL_Event& event) {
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
    brvHandleEvent(event);
    if (brvCloseRequested()) loop.quit = true;
}

void showTimeInTitle() {
    char title[256];
    std::snprintf(title, sizeof title, "Time: %f s | FPS: %0.2f", brvGetModulePosition() * 0.001f, brvGetFPS());
    brvSetWindowTitle(title);
}

void endShow(const char* failure) {
    emscripten_cancel_main_loop();
    brvSetGamma(0);
    brvShutDown();
    EM_ASM({ Module.showEnded(UTF8ToString($0)); }, failure ? failure : "");
}

// Every waiting event first, then one frame: the browser gives the next turn.
void loopTurn() {
    try {
        SDL_Event event;
        while (!loop.quit && SDL_PollEvent(&event)) handleEvent(event);
        if (loop.quit) {
            endShow(nullptr);
            return;
        }
        brvUpdateTimer();
        if (loop.seekDirection != 0) brvAdjustTime(static_cast<float>(loop.seekDirection) * kSeekStepMs);
        clearToBackground(brvGetModulePosition());
        showTimeInTitle();
        brvSwapBuffers();
        if (brvGetModulePosition() > kShowEndMs) loop.quit = true;
    } catch (const char* text) {
        endShow(text);
    }
}

void startShow() {
    try {
        brvSetLogging(0);
        brvReadDir("resources");
        brvInitDummyEx(settings.width(), settings.height(), settings.bitsPerPixel(), settings.fullscreen(),
                       settings.sound(), settings.alwaysOnTop(), settings.seventhFlag(), settings.fsaa());
        brvLoadSong(1);
        brvShowWindow();
        brvInitTimer();
        brvPlaySong(1);
    } catch (const char* text) {
        brvShutDown();
        EM_ASM({ Module.showEnded(UTF8ToString($0)); }, text);
        return;
    }
    loop = LoopState{};
    emscripten_set_main_loop(loopTurn, 0, false);
}

std::vector<char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" {

// The entries of one of the dialog's lists (0 resolution, 1 aspect ratio, 2 FSAA), one a line.
EMSCRIPTEN_KEEPALIVE const char* quorvel_setup_entries(int list) {
    static std::string text;
    text.clear();
    const auto join = [](const auto& entries) {
        for (const char* entry : entries) text += text.empty() ? entry : std::string("\n") + entry;
    };
    if (list == 0) join(SetupDialog::kResolutionEntries);
    if (list == 1) join(SetupDialog::kAspectRatioEntries);
    if (list == 2) join(SetupDialog::kFsaaEntries);
    return text.c_str();
}

// What the controls show: resolution, aspect ratio and FSAA entries, then
// fullscreen, sound, always on top (checked) and always on top (enabled).
EMSCRIPTEN_KEEPALIVE const int* quorvel_setup_controls() {
    static int shown[7];
    const SetupControls& c = dialog->controls();
    const int values[7] = {c.resolutionEntry, c.aspectRatioEntry, c.fsaaEntry, c.fullscreenChecked,
                           c.soundChecked, c.alwaysOnTopChecked, c.alwaysOnTopEnabled};
    std::copy(values, values + 7, shown);
    return shown;
}

// One control event (SetupEvent's kinds in order); "Show" starts the show.
EMSCRIPTEN_KEEPALIVE void quorvel_setup_event(int kind, int value) {
    const bool wasFinished = dialog->finished();
    dialog->handle({static_cast<SetupEvent::Kind>(kind), value});
    if (!wasFinished && dialog->finished() && settings.accepted()) startShow();
}

// What the show was started with: width, height, FSAA and sound, or zeros before "Show".
EMSCRIPTEN_KEEPALIVE const int* quorvel_show_settings() {
    static int chosen[4];
    const bool accepted = settings.accepted();
    chosen[0] = accepted ? settings.width() : 0;
    chosen[1] = accepted ? settings.height() : 0;
    chosen[2] = accepted ? settings.fsaa() : 0;
    chosen[3] = accepted ? settings.sound() : 0;
    return chosen;
}

// Writes the song's first seconds as the player renders them to
// /song-samples.f32; returns what went wrong, or null.
EMSCRIPTEN_KEEPALIVE const char* quorvel_song_samples(double seconds) {
    const std::vector<char> bytes = readFile(kSongFile);
    if (bytes.empty()) return (problem = std::string(kSongFile) + " is missing from the data").c_str();
    const std::vector<float> samples =
        renderSongOpening(bytes, static_cast<int>(seconds * MusicPlayer::kSampleRate));
    std::ofstream out("/song-samples.f32", std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return nullptr;
}

// Draws the show's frame at `seconds` into the canvas, replayed from 0 as
// the desktop renderer's still is; returns what went wrong, or null.
EMSCRIPTEN_KEEPALIVE const char* quorvel_still(double seconds, int width, int height, int fsaa) {
    try {
        brvSetLogging(0);
        brvReadDir("resources");
        brvInitDummyEx(width, height, 32, false, false, false, false, fsaa);
        brvUseManualClock();
        brvLoadSong(1);
        brvInitTimer();
        brvPlaySong(1);
        brvSetManualClockPosition(seconds * 1000.0);
        brvUpdateTimer();
        clearToBackground(brvGetModulePosition());
        glFinish();
    } catch (const char* text) {
        return (problem = text).c_str();
    }
    return nullptr;
}

}  // extern "C"

int main() {
    settings.resetDefaults();
    dialog = new SetupDialog(settings);
    return 0;
}
