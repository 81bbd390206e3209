// The teaser's wording fits its lengths and the font's layout.
#include <gtest/gtest.h>

#include <cstring>

#include "scenes/teaser_text_scene.h"
#include "toolkit/bitmap_font.h"

namespace {

TEST(TeaserLines, LengthsAndCharactersOfTheFontsLayout) {
    // Counted without the terminating zero, so index 18 below is the last character of the
    // 19-character line.
    const size_t lengths[3] = {18, 18, 19};
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(std::strlen(teaserLines[line]), lengths[line]) << teaserLines[line];
        // Index 0 counts as "not in the font", yet 'A' may have it too, so 'A' is let through by
        // name.
        for (const char* c = teaserLines[line]; *c; ++c)
            EXPECT_TRUE(*c == ' ' || glyphIndex(*c) != 0 || *c == 'A') << "'" << *c << "' is not in the font";
    }
    EXPECT_NE(std::strstr(teaserLines[2], "Quorvel"), nullptr);
    EXPECT_EQ(teaserLines[2][18], '?');
}

}  // namespace
