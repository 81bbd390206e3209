// Which cell of the font picture each character draws, and how far a line is typed.
#include <gtest/gtest.h>

#include "toolkit/bitmap_font.h"

namespace {

// Capitals start at cell 0, small letters at 32 and digits at 58, so '5' is 58 + 5 = 63. A space
// gives -1, which keeps it apart from 'A' and from the characters outside the layout, all of which
// give 0.
TEST(GlyphLayout, CharacterToCell) {
    struct Case {
        char character;
        int cell;
    };
    const Case cases[] = {
        {'A', 0},  {'P', 15}, {'Q', 16}, {'Z', 25}, {'!', 26}, {'?', 27}, {':', 28},   {'.', 29},
        {',', 30}, {'*', 31}, {'a', 32}, {'p', 47}, {'q', 48}, {'z', 57}, {'0', 58},   {'5', 63},
        {'6', 64}, {'9', 67}, {'/', 68}, {' ', -1}, {'-', 0},  {'\'', 0}, {'\xE9', 0}, {'\x80', 0},
        {'\x7F', 0}, {'@', 0}, {'[', 0}, {'`', 0}, {'{', 0},
    };
    for (const Case& c : cases) EXPECT_EQ(glyphIndex(c.character), c.cell) << "character " << int(c.character);
}

// The reveal is a share of the line's length: 0.5 of 5 characters is 2.5, so current is 2 and
// partial 0.5. A full reveal gives current equal to the length with nothing partial, and an empty
// line gives zeros.
TEST(GlyphLayout, RevealProgress) {
    struct Case {
        float reveal;
        int length, current;
        float partial;
    };
    const Case cases[] = {
        {0.0f, 5, 0, 0.0f}, {0.5f, 5, 2, 0.5f}, {1.0f, 5, 5, 0.0f}, {0.1f, 10, 1, 0.0f}, {0.7f, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const RevealProgress progress = revealProgress(c.reveal, c.length);
        EXPECT_EQ(progress.current, c.current) << c.reveal << " of " << c.length;
        EXPECT_FLOAT_EQ(progress.partial, c.partial) << c.reveal << " of " << c.length;
    }
}

}  // namespace
