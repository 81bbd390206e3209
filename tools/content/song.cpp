#include "tools/content/song.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/content/instruments.h"
#include "tools/content/song_score.h"

namespace content {

namespace {

// Channels of the score.
enum Channel : int {
    kKickChannel,
    kSnareChannel,
    kHatChannel,
    kOpenHatChannel,
    kBassChannel,
    kPadChannel,  // three channels: kPadChannel .. kPadChannel + 2
    kLeadChannel = kPadChannel + 3,
    kLeadEchoChannel,
    kArpChannel,
    kBellChannel,
    kBellEchoChannel,
    kCymbalChannel,
    kTempoChannel,
    kFadeChannel,
    kChannelCount,
};

constexpr std::uint8_t kEffectPanning = 0x08, kEffectTempo = 0x0f, kEffectGlobalVolume = 0x10;

// Sections, in bars. 160 BPM until kTempoChangeBar, then 115 BPM.
constexpr int kOpeningBar = 0;      //  0.0 s dark and driving; kicks from bar 4 (6 s)
constexpr int kBreakBar = 13;       // 19.5 s quiet break under the teaser text
constexpr int kTempoChangeBar = 16; // 24.0 s
constexpr int kThemeBar = 20;       // 32.3 s bright theme: invitation and programme
constexpr int kLiftBar = 60;        // 115.8 s one tone up for the cow meadow
constexpr int kDriveBar = 68;       // 132.5 s driving: tunnel and greetings
constexpr int kCreditsBar = 81;     // 159.7 s warm credits
constexpr int kOutroBar = 93;       // 184.7 s calm outro, faded out by 211.8 s
constexpr int kFadeFromBar = 98, kFadeToBar = 106;
constexpr int kSongBars = 109;      // ends at 218.1 s

int rowOf(int bar, int step = 0) { return bar * kRowsPerBar + step; }

class Composer {
public:
    Composer() : score(kChannelCount, kSongBars) {}

    Score compose();

private:
    // One chord per bar from the list, starting at firstBar.
    void pads(int firstBar, const std::vector<std::string>& chords, int volume);
    void padStabs(int firstBar, const std::vector<std::string>& chords, int volume);
    void rollingBass(int firstBar, const std::vector<std::string>& chords, int volume);
    void bouncingBass(int firstBar, const std::vector<std::string>& chords, int volume);
    void longBass(int firstBar, const std::vector<std::string>& chords, int volume);
    void arpeggio(int firstBar, const std::vector<std::string>& chords, int volume, int stepRows, int low,
                  std::uint8_t instrument = kPluck);
    void melody(int firstBar, const std::vector<std::string>& bars, int volume, std::uint8_t instrument,
                int channel, int transpose = 0);
    void bellDouble(int firstBar, const std::vector<std::string>& bars, int volume, int transpose);
    void snareRoll(int bar, int fromStep);
    void crash(int bar, int volume = 48);

    void opening();
    void breakUnderTeaser();
    void theme();
    void lift();
    void drive();
    void credits();
    void outro();
    void tempoSchedule();
    void mix();
    void softStart();

    Score score;
};

const std::vector<std::string> kThemeChordsA = {"C", "G", "Am", "F", "C", "G", "F", "G"};
const std::vector<std::string> kThemeChordsB = {"F", "G", "Em", "Am", "F", "G", "C", "C"};
const std::vector<std::string> kLiftChords = {"D", "A", "Bm", "G", "D", "A", "G", "A"};

const std::vector<std::string> kMelodyA = {
    "E5.4 G5.2 C6.2 B5.2 G5.2 E5.4", "D5.4 G5.2 B5.2 A5.2 G5.2 D5.4",
    "C5.4 E5.2 A5.2 G5.2 E5.2 C5.4", "A4.2 C5.2 F5.4 E5.2 F5.2 G5.4",
    "E5.4 G5.2 C6.2 D6.2 C6.2 G5.4", "B5.4 D6.2 B5.2 G5.4 A5.2 B5.2",
    "C6.6 A5.2 F5.4 A5.4",           "G5.12 r.4",
};
const std::vector<std::string> kMelodyB = {
    "A5.6 G5.2 F5.4 C5.4",           "B5.6 A5.2 G5.4 D5.4",
    "G5.4 E5.4 B4.4 E5.4",           "C6.6 B5.2 A5.4 E5.4",
    "F5.2 A5.2 C6.4 A5.2 C6.2 F6.4", "D6.6 C6.2 B5.4 G5.4",
    "C6.4 G5.2 E5.2 G5.4 E5.4",      "C6.12 r.4",
};

void Composer::pads(int firstBar, const std::vector<std::string>& chords, int volume) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const std::vector<int> tones = upperTones(parseChord(chords[i]));
        const bool sameAsBefore = i > 0 && chords[i] == chords[i - 1];
        if (sameAsBefore) continue;
        size_t held = 1;
        while (i + held < chords.size() && chords[i + held] == chords[i]) ++held;
        for (int v = 0; v < 3; ++v)
            score.note(rowOf(firstBar + static_cast<int>(i)), kPadChannel + v, placeInOctave(tones[v % tones.size()], 55),
                       kPad, volume, static_cast<int>(held) * kRowsPerBar - 1);
    }
}

// Short chords on every beat: the pulse the opening's background follows.
void Composer::padStabs(int firstBar, const std::vector<std::string>& chords, int volume) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const std::vector<int> tones = upperTones(parseChord(chords[i]));
        for (int beat = 0; beat < 4; ++beat)
            for (int v = 0; v < 3; ++v)
                score.note(rowOf(firstBar + static_cast<int>(i), beat * 4), kPadChannel + v,
                           placeInOctave(tones[v % tones.size()], 55), kStab, volume);
    }
}

// Sixteenths between the kicks: the dark gallop of the opening and the tunnel.
void Composer::rollingBass(int firstBar, const std::vector<std::string>& chords, int volume) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const int root = placeInOctave(parseChord(chords[i]).rootPitchClass, 33);
        for (int step = 0; step < kRowsPerBar; ++step)
            if (step % 4 != 0)
                score.note(rowOf(firstBar + static_cast<int>(i), step), kBassChannel, root, kBass,
                           step % 4 == 2 ? volume : volume * 3 / 4, 1);
    }
}

// Eighths jumping between root and octave: the happy bounce of the theme.
void Composer::bouncingBass(int firstBar, const std::vector<std::string>& chords, int volume) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const int root = placeInOctave(parseChord(chords[i]).rootPitchClass, 33);
        for (int eighth = 0; eighth < 8; ++eighth)
            score.note(rowOf(firstBar + static_cast<int>(i), eighth * 2), kBassChannel, root + (eighth % 2) * 12, kBass,
                       eighth % 2 ? volume * 3 / 4 : volume, 1);
    }
}

void Composer::longBass(int firstBar, const std::vector<std::string>& chords, int volume) {
    for (size_t i = 0; i < chords.size(); ++i) {
        if (i > 0 && chords[i] == chords[i - 1]) continue;
        const int root = placeInOctave(parseChord(chords[i]).rootPitchClass, 33);
        score.note(rowOf(firstBar + static_cast<int>(i)), kBassChannel, root, kBass, volume, 7);
        score.note(rowOf(firstBar + static_cast<int>(i), 8), kBassChannel, root, kBass, volume * 3 / 4, 7);
    }
}

// Up and down through two octaves of the chord, one note every stepRows.
void Composer::arpeggio(int firstBar, const std::vector<std::string>& chords, int volume, int stepRows, int low,
                        std::uint8_t instrument) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const Chord chord = parseChord(chords[i]);
        std::vector<int> ladder;
        for (int octave = 0; octave < 2; ++octave)
            for (int interval : chord.intervals)
                ladder.push_back(placeInOctave((chord.rootPitchClass + interval) % 12, low) + 12 * octave);
        std::sort(ladder.begin(), ladder.end());
        const int n = static_cast<int>(ladder.size());
        for (int k = 0; k * stepRows < kRowsPerBar; ++k) {
            const int upDown = k % (2 * n - 2);
            const int index = upDown < n ? upDown : 2 * n - 2 - upDown;
            const int accent = k % 4 == 0 ? volume : volume * 3 / 4;
            score.note(rowOf(firstBar + static_cast<int>(i), k * stepRows), kArpChannel, ladder[index], instrument, accent);
        }
    }
}

// A tune of one text per bar, with a quieter echo three sixteenths behind.
void Composer::melody(int firstBar, const std::vector<std::string>& bars, int volume, std::uint8_t instrument,
                      int channel, int transpose) {
    for (size_t i = 0; i < bars.size(); ++i) {
        int row = rowOf(firstBar + static_cast<int>(i));
        for (const MelodyNote& n : parseMelody(bars[i])) {
            if (n.pitch >= 0) {
                score.note(row, channel, n.pitch + transpose, instrument, volume, n.rows - 1);
                if (row + 3 < score.rows())
                    score.note(row + 3, channel == kBellChannel ? kBellEchoChannel : kLeadEchoChannel, n.pitch + transpose, instrument, volume * 3 / 8, n.rows - 1);
            }
            row += n.rows;
        }
    }
}

// The tune's long notes an octave higher on the bell, for sparkle; the
// highest are left out, where the bell would turn shrill.
void Composer::bellDouble(int firstBar, const std::vector<std::string>& bars, int volume, int transpose) {
    constexpr int kHighestBell = 96;  // C7
    for (size_t i = 0; i < bars.size(); ++i) {
        int row = rowOf(firstBar + static_cast<int>(i));
        for (const MelodyNote& n : parseMelody(bars[i])) {
            const int pitch = n.pitch + transpose + 12;
            if (n.pitch >= 0 && n.rows >= 4 && pitch <= kHighestBell) score.note(row, kBellChannel, pitch, kBell, volume);
            row += n.rows;
        }
    }
}

void Composer::snareRoll(int bar, int fromStep) {
    for (int step = fromStep; step < kRowsPerBar; ++step)
        score.note(rowOf(bar, step), kSnareChannel, 60, kSnare, 20 + 40 * (step - fromStep) / (kRowsPerBar - fromStep));
}

void Composer::crash(int bar, int volume) { score.note(rowOf(bar), kCymbalChannel, 60, kCrash, volume); }

// Bars 0-12 at 160 BPM in A minor: pads and arpeggio alone for four bars,
// then kick, clap and the rolling bass; every beat stabs the pads.
void Composer::opening() {
    const std::vector<std::string> intro = {"Am", "Am", "F", "G"};
    const std::vector<std::string> drive = {"Am", "Am", "F", "E", "Am", "Am", "F", "G", "Am"};
    pads(kOpeningBar, intro, 34);
    longBass(kOpeningBar, intro, 40);
    for (int bar = 0; bar < 4; ++bar) arpeggio(kOpeningBar + bar, {intro[bar]}, 18 + 8 * bar, 1, 57);
    score.note(rowOf(2, 11), kCymbalChannel, 60, kRiser, 44);

    const int first = kOpeningBar + 4;
    padStabs(first, drive, 64);
    rollingBass(first, drive, 56);
    arpeggio(first, drive, 30, 1, 57);
    for (int i = 0; i < static_cast<int>(drive.size()); ++i) {
        const int bar = first + i;
        score.hits(bar, kKickChannel, kKick, "x...x...x...x...", 64);
        score.hits(bar, kSnareChannel, kClap, "....x.......x...", 60);
        score.hits(bar, kHatChannel, kClosedHat, "x.o.x.o.x.o.x.o.", 56);
        if (i >= 4) score.hits(bar, kOpenHatChannel, kOpenHat, "..x...x...x...x.", 22);
    }
    crash(first);
    crash(first + 4);
    snareRoll(kBreakBar - 1, 8);
}

// Bars 13-19: sustained chords, a slow bell and, at the end, a build-up
// into the theme. The tempo turns to 115 BPM at bar 16 (24 s).
void Composer::breakUnderTeaser() {
    const std::vector<std::string> chords = {"Fmaj7", "Dm7", "G", "Fmaj7", "Em7", "Dm7", "G"};
    crash(kBreakBar, 40);
    pads(kBreakBar, chords, 26);
    longBass(kBreakBar, chords, 24);
    melody(kBreakBar, {"A5.8 C6.8", "F5.8 A5.4 C6.4", "B5.12 r.4", "C6.8 E6.8", "B5.8 G5.8", "A5.8 F5.4 D5.4",
                       "G5.8 r.8"},
           30, kBell, kBellChannel);
    arpeggio(kTempoChangeBar, {"Fmaj7", "Em7", "Dm7"}, 16, 2, 60);
    score.hits(kThemeBar - 1, kKickChannel, kKick, "x...x...x...x...", 44);
    snareRoll(kThemeBar - 1, 0);
    score.note(rowOf(kThemeBar - 1), kCymbalChannel, 60, kRiser, 40);
}

void Composer::theme() {
    const std::vector<std::vector<std::string>> chordPhrases = {kThemeChordsA, kThemeChordsA, kThemeChordsB,
                                                                kThemeChordsA, kThemeChordsB};
    for (int phrase = 0; phrase < 5; ++phrase) {
        const int first = kThemeBar + 8 * phrase;
        const auto& chords = chordPhrases[phrase];
        crash(first);
        pads(first, chords, 30);
        bouncingBass(first, chords, 50);
        arpeggio(first, chords, 22, 1, 67);
        for (int bar = first; bar < first + 8; ++bar) {
            score.hits(bar, kKickChannel, kKick, "x...x...x...x...", 58);
            score.hits(bar, kHatChannel, kClosedHat, "o.x.o.x.o.x.o.x.", 30);
            if (phrase > 0 || bar >= first + 4) score.hits(bar, kSnareChannel, kClap, "....x.......x...", 40);
            if (phrase >= 1) score.hits(bar, kOpenHatChannel, kOpenHat, "..x...x...x...x.", 16);
        }
        if (phrase < 4) score.hits(first + 7, kSnareChannel, kSnare, "............oxxx", 40);
        if (phrase == 0) continue;
        const auto& tune = chords == kThemeChordsA ? kMelodyA : kMelodyB;
        melody(first, tune, 46, kLead, kLeadChannel);
        if (phrase >= 3) bellDouble(first, tune, 26, 0);
    }
    snareRoll(kLiftBar - 1, 8);
    score.note(rowOf(kLiftBar - 1), kCymbalChannel, 60, kRiser, 40);
}

// The theme's first tune one tone up, with everything playing.
void Composer::lift() {
    crash(kLiftBar, 52);
    crash(kLiftBar + 4, 40);
    pads(kLiftBar, kLiftChords, 32);
    bouncingBass(kLiftBar, kLiftChords, 54);
    arpeggio(kLiftBar, kLiftChords, 24, 1, 69);
    melody(kLiftBar, kMelodyA, 50, kLead, kLeadChannel, 2);
    bellDouble(kLiftBar, kMelodyA, 30, 2);
    for (int bar = kLiftBar; bar < kLiftBar + 8; ++bar) {
        score.hits(bar, kKickChannel, kKick, "x...x...x...x...", 60);
        score.hits(bar, kSnareChannel, kClap, "....x.......x..o", 44);
        score.hits(bar, kHatChannel, kClosedHat, "xoxoxoxoxoxoxoxo", 26);
        score.hits(bar, kOpenHatChannel, kOpenHat, "..x...x...x...x.", 22);
    }
}

// B minor at full drive: rolling bass, snare, pad stabs and a lead riff.
void Composer::drive() {
    std::vector<std::string> chords;
    for (int i = 0; i < 3; ++i) chords.insert(chords.end(), {"Bm", "G", "D", "A"});
    chords.push_back("A");
    const std::vector<std::string> riff = {
        "B5.3 A5.3 F#5.2 r.2 D5.2 E5.2 F#5.2", "G5.3 F#5.3 D5.2 r.2 B4.2 D5.2 E5.2",
        "F#5.3 E5.3 D5.2 r.2 A4.2 D5.2 F#5.2", "E5.3 C#5.3 A4.2 r.2 C#5.2 E5.2 A5.2",
    };
    crash(kDriveBar, 52);
    crash(kDriveBar + 8, 44);
    padStabs(kDriveBar, chords, 30);
    rollingBass(kDriveBar, chords, 56);
    arpeggio(kDriveBar, chords, 24, 1, 66);
    for (int i = 0; i < 13; ++i) {
        const int bar = kDriveBar + i;
        score.hits(bar, kKickChannel, kKick, "x...x...x...x...", 62);
        if (i < 12) score.hits(bar, kSnareChannel, kSnare, "....x.......x...", 46);
        score.hits(bar, kHatChannel, kClosedHat, "xoxoxoxoxoxoxoxo", 28);
        if (i >= 4) score.hits(bar, kOpenHatChannel, kOpenHat, "..x...x...x...x.", 18);
        if (i >= 4 && i < 12) melody(bar, {riff[i % 4]}, 44, kLead, kLeadChannel);
    }
    snareRoll(kCreditsBar - 1, 0);
    score.note(rowOf(kCreditsBar - 1), kCymbalChannel, 60, kRiser, 36);
}

// Half-time and warm: seventh chords, a bell tune and a slow arpeggio.
void Composer::credits() {
    const std::vector<std::string> chords = {"Fmaj7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Em7",
                                             "Dm7",   "G",   "Am7", "Fmaj7", "Gsus",  "G"};
    const std::vector<std::string> tune = {
        "r.2 A5.2 C6.2 E6.6 D6.2 C6.2", "B5.6 G5.2 E5.4 D5.4", "r.2 F5.2 A5.2 C6.6 B5.2 A5.2", "G5.8 E5.4 G5.4",
        "r.2 A5.2 C6.2 F6.6 E6.2 D6.2", "E6.6 D6.2 B5.4 G5.4", "A5.4 C6.4 D6.4 F6.4",          "D6.8 B5.4 G5.4",
        "C6.6 B5.2 A5.4 E5.4",          "A5.6 G5.2 F5.4 C5.4", "C6.8 D6.8",                    "B5.16",
    };
    crash(kCreditsBar, 44);
    pads(kCreditsBar, chords, 32);
    longBass(kCreditsBar, chords, 46);
    arpeggio(kCreditsBar, chords, 20, 2, 64);
    melody(kCreditsBar, tune, 44, kBell, kBellChannel);
    for (int bar = kCreditsBar; bar < kCreditsBar + 12; ++bar) {
        score.hits(bar, kKickChannel, kKick, "x.......x.......", 54);
        score.hits(bar, kSnareChannel, kClap, "....x.......x...", 30);
        score.hits(bar, kHatChannel, kClosedHat, "x.o.x.o.x.o.x.o.", 20);
    }
}

// Two bars to a chord, a soft kick for eight bars, then a long fade.
void Composer::outro() {
    std::vector<std::string> chords;
    for (const char* c : {"Fmaj7", "Cmaj7", "Am7", "Fmaj7", "Dm7", "G", "Cmaj7", "Cmaj7"}) chords.insert(chords.end(), {c, c});
    pads(kOutroBar, chords, 32);
    longBass(kOutroBar, chords, 38);
    arpeggio(kOutroBar, chords, 26, 2, 64, kBell);
    for (int bar = kOutroBar; bar < kOutroBar + 8; ++bar) score.hits(bar, kKickChannel, kKick, "x.......x.......", 40);
    crash(kOutroBar, 30);
}

// The player renders a tick as a whole number of samples, 44100 * 2.5 / BPM
// rounded down, so a steady 115 BPM would fall behind the show's beat clock
// by 0.7 samples a tick (130 ms by the end). Each row therefore gets the
// tempo, BPM or BPM - 1, that keeps the rows' ends closest to the exact grid:
// the music stays within a millisecond of the clock all through.
void Composer::tempoSchedule() {
    constexpr int kTicksPerRow = 6;
    auto tickSamples = [](int bpm) { return static_cast<long>(44100 * 5 / (2 * bpm)); };
    long rendered = 0;
    double ideal = 0.0;
    int previousTempo = 0;
    for (int row = 0; row < score.rows(); ++row) {
        const int bpm = row < rowOf(kTempoChangeBar) ? 160 : 115;
        ideal += 44100.0 * 60.0 / bpm / 4.0;
        const long steady = rendered + kTicksPerRow * tickSamples(bpm);
        const long slower = rendered + kTicksPerRow * tickSamples(bpm - 1);
        const int tempo = std::fabs(steady - ideal) <= std::fabs(slower - ideal) ? bpm : bpm - 1;
        rendered += kTicksPerRow * tickSamples(tempo);
        if (tempo != previousTempo) score.effect(row, kTempoChannel, kEffectTempo, static_cast<std::uint8_t>(tempo));
        previousTempo = tempo;
    }
}

// Channel panning and the final fade.
void Composer::mix() {
    const std::uint8_t panning[kChannelCount] = {128, 128, 160, 96, 128, 72, 128, 184, 120, 200, 88, 168, 80, 128, 128, 128};
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (channel != kTempoChannel) score.effect(0, channel, kEffectPanning, panning[channel]);
    const int fadeRows = (kFadeToBar - kFadeFromBar) * kRowsPerBar;
    for (int i = 0; i <= fadeRows; ++i)
        score.effect(rowOf(kFadeFromBar) + i, kFadeChannel, kEffectGlobalVolume,
                     static_cast<std::uint8_t>(64 - 64 * i / fadeRows));
}

// The first notes fade in; every later note, and so the beat, stays as it is.
void Composer::softStart() {
    score.replaceInstrument(0, kBass, kBassSoftStart);
    score.replaceInstrument(0, kPluck, kPluckSoftStart);
}

Score Composer::compose() {
    opening();
    breakUnderTeaser();
    theme();
    lift();
    drive();
    credits();
    outro();
    tempoSchedule();
    mix();
    softStart();
    return score;
}

}  // namespace

void writeSong(const std::string& path) {
    Module m;
    m.name = "Quorvel Invitation";
    m.channels = kChannelCount;
    m.speed = 6;
    m.bpm = 160;
    m.instruments = makeInstruments();
    m.patterns = Composer().compose().patterns();
    for (size_t i = 0; i < m.patterns.size(); ++i) m.orders.push_back(static_cast<std::uint8_t>(i));
    writeModule(m, path);
}

}  // namespace content
