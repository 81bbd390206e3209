// The greetings' wording fits its frame and the font; the lines type in on their slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scenes/greetings_scene.h"
#include "toolkit/bitmap_font.h"
#include "toolkit/shaping.h"

namespace {

// A result of 0 from glyphIndex does not count as found here, so the space and 'A' are accepted by
// name before the lookup; any other character needs a nonzero index.
bool inFontLayout(char c) { return c == ' ' || c == 'A' || glyphIndex(c) != 0; }

TEST(GreetingLines, LengthsFramingAndCharactersOfTheFontsLayout) {
    const size_t lengths[kGreetingLineCount] = {24, 24, 24, 24, 25, 25, 24, 24, 24, 25, 24, 24, 24};
    for (int line = 0; line < kGreetingLineCount; ++line) {
        const std::string text = greetingLines[line];
        SCOPED_TRACE(text);
        EXPECT_EQ(text.size(), lengths[line]);
        for (const char c : text) EXPECT_TRUE(inFontLayout(c)) << "'" << c << "' is not in the font";
        if (line < 2) continue;
        EXPECT_EQ(text.find("  "), std::string::npos) << "names stand one space apart";
        EXPECT_NE(text.front(), ' ');
        EXPECT_EQ(text.find('*'), std::string::npos);
    }
    EXPECT_EQ(std::string(greetingLines[0]).back(), ':');
    EXPECT_EQ(std::string(greetingLines[1]), std::string(24, '*'));
}

// How much of each line is typed at pos: line i types from i/14 to i/14 + 1/13.
TEST(GreetingLines, RevealWindowsOneLineEveryTwoSeconds) {
    struct Case {
        float pos;
        float reveal[kGreetingLineCount];
    };
    // Line 6 ends at 6/14 + 1/13 = 0.50549 and line 7 starts at 7/14 (a float hair above 0.5).
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0.5f, {1, 1, 1, 1, 1, 1, (0.5f - 6 / 14.0f) * 13, 0, 0, 0, 0, 0, 0}},
        {0.506f, {1, 1, 1, 1, 1, 1, 1, (0.506f - 0.5f) * 13, 0, 0, 0, 0, 0}},
        {0.9f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, (0.9f - 12 / 14.0f) * 13}},
        {0.9341f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        for (int line = 0; line < kGreetingLineCount; ++line) {
            const GreetingLineSlot slot = greetingLineSlot(line);
            EXPECT_NEAR(linearRamp(c.pos, slot.from, slot.to), c.reveal[line], 2e-5f) << "line " << line;
        }
    }
    // The last window ends at 12/14 + 1/13 = 0.934066; at 0.933 the ramp stands at about 0.986.
    EXPECT_LT(linearRamp(0.933f, greetingLineSlot(12).from, greetingLineSlot(12).to), 1.0f)
        << "the last line is still typing just before 0.934";
}

TEST(GreetingLines, LinesStandSevenHundredthsApartFromTheTop) {
    EXPECT_FLOAT_EQ(greetingLineSlot(0).y, 0.95f);
    // Twelve steps of 0.07 below the first line: 0.95 - 0.84 = 0.11.
    EXPECT_NEAR(greetingLineSlot(12).y, 0.11f, 1e-6f);
    EXPECT_NEAR(greetingLineSlot(5).y - greetingLineSlot(6).y, 0.07f, 1e-6f);
}

}  // namespace
