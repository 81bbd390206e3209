// song_score.h: a tracker score written in musical terms.
//
// Rows are sixteenth notes, sixteen to a bar, on a fixed set of channels.
// Notes are MIDI numbers (60 = middle C) and volumes 0..64; the score turns
// them into XM cells, adds key-offs for notes with a length, and cuts the
// whole into 64-row patterns. Chords and melodies are read from short texts:
// "Fmaj7", "Am", "G#m7", and "E5.4 G5.2 r.2" (note or rest, then length in rows).
#pragma once

#include <string>
#include <vector>

#include "tools/content/xm_writer.h"

namespace content {

constexpr int kRowsPerBar = 16;

struct Chord {
    int rootPitchClass;           // 0 = C
    std::vector<int> intervals;   // semitones above the root, root first
};
Chord parseChord(const std::string& name);

// Chord tones as pitch classes; for four-note chords the root is left to the bass.
std::vector<int> upperTones(const Chord& chord);
// The pitch of a pitch class within [low, low + 12).
int placeInOctave(int pitchClass, int low);

struct MelodyNote {
    int pitch;   // MIDI, or -1 for a rest
    int rows;
};
std::vector<MelodyNote> parseMelody(const std::string& text);

class Score {
public:
    Score(int channels, int bars);

    int channels() const { return channelCount; }
    int rows() const { return rowCount; }

    // Plays pitch from the row; a length above 0 adds a key-off after it
    // unless another note already starts there.
    void note(int row, int channel, int pitch, std::uint8_t instrument, int volume, int lengthRows = 0);
    // Drum hits from a sixteen-step text: 'x' loud, 'o' soft, anything else silent.
    void hits(int bar, int channel, std::uint8_t instrument, const std::string& steps, int volume,
              int pitch = 60);
    void effect(int row, int channel, std::uint8_t effect, std::uint8_t parameter);
    // Every note of the row played by instrument `from` is played by `to` instead.
    void replaceInstrument(int row, std::uint8_t from, std::uint8_t to);

    std::vector<Pattern> patterns() const;

private:
    Cell& at(int row, int channel);

    int channelCount;
    int rowCount;
    std::vector<Cell> cells;
};

}  // namespace content
