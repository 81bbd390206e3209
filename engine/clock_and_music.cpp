// The show clock and the song: the engine's brvInitTimer ... brvGetSpectrum.
#include <memory>
#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "engine/engine_internal.h"
#include "engine/failure.h"
#include "engine/module_length.h"
#include "engine/music_player.h"
#include "engine/show_clock.h"
#include "engine/spectrum_analyser.h"

namespace KORVANE_BRENVALIS {

namespace {
// Far above any real module; a larger "song" is not read until memory runs out.
constexpr size_t kLargestSong = size_t{64} << 20;

ShowClock clock;
bool soundWanted = false;
struct LoadedSong {
    int number = 0;
    std::string name;
    std::vector<char> bytes;
};
// Outlives loading, so brvPlaySong can build a player from these bytes without reading the file
// again.
LoadedSong song;
// Null without sound, under the manual clock or when playback did not start; the clock then gets
// no music position.
std::unique_ptr<MusicPlayer> player;
std::unique_ptr<SpectrumAnalyser> analyser;

std::string songFileName(int number) {
    // The order decides between songs of one number: song1.xm wins over song1.mod. A broken link
    // counts as existing, so it fails in readResource rather than passing to the next extension.
    for (const char* extension : {".xm", ".it", ".s3m", ".mod"}) {
        const std::string name = "song" + std::to_string(number) + extension;
        if (resourceEntryExists(name)) return name;
    }
    throwEngineFailure("song%d.xm: no song %d in the resources directory %s", number, number,
                       brvResourceDirectory());
}
// The player would play a song cut short without a word, silent where its
// samples are missing, and would believe a header's counts however large.
void checkWhole(const std::string& name, const std::vector<char>& bytes) {
    const std::string problem =
        xmModuleProblem(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kLargestSong);
    if (!problem.empty()) throwEngineFailure("%s: %s", name.c_str(), problem.c_str());
}

[[noreturn]] void throwNotReadable(const std::string& name, const openmpt::exception& error) {
    throwEngineFailure("%s: not a module the player can read (%s)", name.c_str(), error.what());
}
}  // namespace

void setSoundWanted(bool wanted) { soundWanted = wanted; }

void releaseMusic() {
    player.reset();
    analyser.reset();
    song = LoadedSong{};
}

void brvInitTimer() { clock.start(wallClockMs()); }

void brvUpdateTimer() {
    const double now = wallClockMs();
    clock.update(now, player ? player->positionMs(now) : std::nullopt);
}

void brvAdjustTime(float milliseconds) {
    clock.seek(milliseconds, wallClockMs());
    // The player is sent to the position the clock now reports, not to the raw argument, so both
    // agree.
    if (player) player->seek(clock.position());
}

int brvGetModulePosition() { return static_cast<int>(clock.position()); }

void brvUseManualClock() { clock.useManual(); }

void brvSetManualClockPosition(double milliseconds) { clock.setManualPosition(milliseconds); }

void brvLoadSong(int number) {
    const std::string name = songFileName(number);
    std::vector<char> bytes = readResource(name, kLargestSong);
    checkWhole(name, bytes);
    try {
        // The analyser has to be built before the bytes are moved into `song` below.
        analyser = std::make_unique<SpectrumAnalyser>(bytes);
    } catch (const openmpt::exception& error) {
        throwNotReadable(name, error);
    }
    // Stored last: if reading, checking or analysing throws, the previous song and its analyser
    // stay in place.
    song = {number, name, std::move(bytes)};
}

void brvPlaySong(int number) {
    if (song.number != number) brvLoadSong(number);
    if (soundWanted && !clock.isManual()) {
        try {
            player = std::make_unique<MusicPlayer>(song.bytes);
            // Where playback does not start, the player is dropped and the show goes on silently.
            if (!player->play()) player.reset();
        } catch (const openmpt::exception& error) {
            throwNotReadable(song.name, error);
        }
    }
    // Restarted after loading and opening the player, so the time those take is not counted as
    // show time.
    clock.start(wallClockMs());
}

void brvGetSpectrum(float* magnitudes, int count) {
    if (analyser) {
        // Computed from the song's own bytes at the clock's position, not from what is playing, so
        // scenes get a spectrum without sound too.
        analyser->spectrumAt(clock.position(), magnitudes, count);
        return;
    }
    // Before a song is loaded or after releaseMusic, callers still get a filled array.
    for (int i = 0; i < count; ++i) magnitudes[i] = 0.0f;
}

}  // namespace KORVANE_BRENVALIS
