// quorvel in a web page. The page (host/web/page.js) calls these functions:
// the setup dialog's rules, the show, a still and the song's opening. The
// show starts and ends as the desktop's does (host/show_lifecycle.h), but the
// browser owns the loop: every frame is one turn of the show's main loop
// (host/main_loop.h) in a turn of emscripten's, and the show hands control
// back to the page when it ends.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengles2.h>
#include <emscripten.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "engine/music_player.h"
#include "engine/song_samples.h"
#include "host/display_settings.h"
#include "host/main_loop.h"
#include "host/setup_dialog.h"
#include "host/show_frame.h"
#include "host/show_lifecycle.h"
#include "scenes/base/show_objects.h"
#include "tools/render/capture_timeline.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr const char* kSongFile = "resources/song1.xm";

DisplaySettings settings;
SetupDialog* dialog = nullptr;
std::string problem;

void handBackToPage(const char* failure) {
    EM_ASM({ Module.showEnded(UTF8ToString($0)); }, failure ? failure : "");
}

void endShow(const char* failure) {
    emscripten_cancel_main_loop();
    shutdownShow();
    handBackToPage(failure);
}

// One frame of the show a turn; the browser gives the next.
void loopTurn() {
    try {
        if (!playMainLoopTurn()) endShow(nullptr);
    } catch (const char* text) {
        endShow(text);
    }
}

void startShowInPage() {
    try {
        clearColour = Vector3(1.0f, 1.0f, 1.0f);
        brvSetLogging(0);
        startShow(settings);
    } catch (const char* text) {
        shutdownShow();
        handBackToPage(text);
        return;
    }
    emscripten_set_main_loop(loopTurn, 0, false);
}

// The show started as the desktop renderer starts it, on a manual clock at 0.
void startStillShow(int width, int height, int fsaa) {
    clearColour = Vector3(1.0f, 1.0f, 1.0f);
    brvSetLogging(0);
    DisplaySettings still;
    still.resetDefaults();
    still.accept({.width = width, .height = height, .fullscreen = false, .sound = false, .alwaysOnTop = false,
                  .fsaa = fsaa, .aspectIndex = 0});
    brvUseManualClock();
    brvSetManualClockPosition(0.0);
    startShow(still);
}

// Every frame from 0 up to the still's time at `fps`, stepped without drawing,
// as the desktop renderer replays it; then the still's own frame.
void replayAndDraw(double seconds, int fps) {
    const FrameTimeline replay{0.0, seconds, fps};
    for (int64_t frame = 0; frame < replay.frameCount(); ++frame) {
        brvSetManualClockPosition(replay.frameMs(frame));
        brvUpdateTimer();
        stepShowFrame();
    }
    brvSetManualClockPosition(secondsToShowMs(seconds));
    brvUpdateTimer();
    drawShowFrame();
    glFinish();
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
    if (!wasFinished && dialog->finished() && settings.accepted()) startShowInPage();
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

// Draws the show's frame at `seconds` into the canvas, replayed from 0 at
// `fps` as the desktop renderer's still is; returns what went wrong, or null.
EMSCRIPTEN_KEEPALIVE const char* quorvel_still(double seconds, int width, int height, int fsaa, int fps) {
    try {
        startStillShow(width, height, fsaa);
        replayAndDraw(seconds, fps);
    } catch (const char* text) {
        shutdownShow();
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
