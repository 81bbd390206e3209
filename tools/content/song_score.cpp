/*
 * Turns chord and melody text into pitches and collects notes, drum hits and effects in a grid of
 * tracker cells. Chord text becomes a root and intervals, which upperTones and placeInOctave turn
 * into actual pitches; melody text becomes pitches with lengths in rows. Writers all reach the
 * grid through a bounds-asserted accessor, and later writes to the same field of a cell win.
 * Cutting the grid into patterns comes last.
 */
#include "tools/content/song_score.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <stdexcept>

namespace content {

namespace {

// One above 96, the highest note xmNote can return.
constexpr std::uint8_t kKeyOff = 97;

int pitchClassOf(const std::string& text, size_t& used) {
    static const int naturals[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') throw std::invalid_argument("no note name in '" + text + "'");
    int pc = naturals[text[0] - 'A'];
    used = 1;
    if (text.size() > 1 && text[1] == '#') pc += 1, used = 2;
    // A flat adds 11 rather than subtracting 1, so the sum never goes negative before the modulo.
    if (text.size() > 1 && text[1] == 'b') pc += 11, used = 2;
    return pc % 12;
}

// XM note numbers start at C-0 = 1, where MIDI's C-0 is 12.
std::uint8_t xmNote(int midiPitch) {
    assert(midiPitch >= 12 && midiPitch <= 107 && "the pitch lies outside the tracker's eight octaves");
    return static_cast<std::uint8_t>(midiPitch - 11);
}

}  // namespace

Chord parseChord(const std::string& name) {
    size_t used = 0;
    const int root = pitchClassOf(name, used);
    const std::string quality = name.substr(used);
    if (quality.empty()) return {root, {0, 4, 7}};
    if (quality == "m") return {root, {0, 3, 7}};
    if (quality == "7") return {root, {0, 4, 7, 10}};
    if (quality == "maj7") return {root, {0, 4, 7, 11}};
    if (quality == "m7") return {root, {0, 3, 7, 10}};
    if (quality == "sus") return {root, {0, 5, 7}};
    throw std::invalid_argument("unknown chord '" + name + "'");
}

std::vector<int> upperTones(const Chord& chord) {
    std::vector<int> tones;
    // Four-note chords drop their root, leaving three tones: Am7 gives C, E and G.
    const size_t first = chord.intervals.size() > 3 ? 1 : 0;
    for (size_t i = first; i < chord.intervals.size(); ++i) tones.push_back((chord.rootPitchClass + chord.intervals[i]) % 12);
    return tones;
}

// Returns the pitch of this class within low to low + 11. The second modulo handles a negative
// difference: class 0 with low 55 gives -7, then 5, so 60.
int placeInOctave(int pitchClass, int low) {
    return low + ((pitchClass - low) % 12 + 12) % 12;
}

// Each word is a name, an octave, a dot and a length in rows: "F#5.2" becomes pitch 78 for 2 rows.
// A rest has pitch -1, which callers must test before transposing.
std::vector<MelodyNote> parseMelody(const std::string& text) {
    std::vector<MelodyNote> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t dot = word.find('.');
        if (dot == std::string::npos) throw std::invalid_argument("no length in '" + word + "'");
        const int rows = std::stoi(word.substr(dot + 1));
        const std::string name = word.substr(0, dot);
        if (name == "r") {
            notes.push_back({-1, rows});
            continue;
        }
        size_t used = 0;
        const int pc = pitchClassOf(name, used);
        const int octave = std::stoi(name.substr(used));
        notes.push_back({12 * (octave + 1) + pc, rows});
    }
    return notes;
}

Score::Score(int channels, int bars)
    : channelCount(channels), rowCount(bars * kRowsPerBar), cells(static_cast<size_t>(rowCount * channels)) {}

Cell& Score::at(int row, int channel) {
    assert(row >= 0 && row < rowCount && channel >= 0 && channel < channelCount && "a cell outside the score");
    return cells[static_cast<size_t>(row * channelCount + channel)];
}

void Score::note(int row, int channel, int pitch, std::uint8_t instrument, int volume, int lengthRows) {
    Cell& cell = at(row, channel);
    cell.note = xmNote(pitch);
    cell.instrument = instrument;
    // The volume column stores 0 to 64 as 0x10 to 0x50.
    cell.volume = static_cast<std::uint8_t>(0x10 + std::clamp(volume, 0, 64));
    const int end = row + lengthRows;
    // The key-off only fills a cell without a note, so a following note already written there
    // survives; one written later replaces the key-off.
    if (lengthRows > 0 && end < rowCount && at(end, channel).note == 0) at(end, channel).note = kKeyOff;
}

void Score::hits(int bar, int channel, std::uint8_t instrument, const std::string& steps, int volume, int pitch) {
    for (int step = 0; step < kRowsPerBar && step < static_cast<int>(steps.size()); ++step) {
        if (steps[step] == 'x') note(bar * kRowsPerBar + step, channel, pitch, instrument, volume);
        // A soft hit: volume 56 becomes 35. Characters other than x and o write nothing.
        if (steps[step] == 'o') note(bar * kRowsPerBar + step, channel, pitch, instrument, volume * 5 / 8);
    }
}

void Score::effect(int row, int channel, std::uint8_t effectNumber, std::uint8_t parameter) {
    Cell& cell = at(row, channel);
    cell.effect = effectNumber;
    cell.effectParam = parameter;
}

// Affects only notes already written in this row, so it must run after them.
void Score::replaceInstrument(int row, std::uint8_t from, std::uint8_t to) {
    for (int channel = 0; channel < channelCount; ++channel) {
        Cell& cell = at(row, channel);
        if (cell.instrument == from) cell.instrument = to;
    }
}

std::vector<Pattern> Score::patterns() const {
    std::vector<Pattern> out;
    for (int first = 0; first < rowCount; first += 64) {
        Pattern p;
        // The last pattern may be shorter: 100 rows give 64 and 36.
        p.rows = std::min(64, rowCount - first);
        const auto begin = cells.begin() + static_cast<long>(first) * channelCount;
        p.cells.assign(begin, begin + static_cast<long>(p.rows) * channelCount);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace content
