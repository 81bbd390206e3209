// The texts of the cow meadow and the credits: every line exactly 24
// characters of the font's layout, and the shapes the scenes lay them out in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scenes/cow_meadow_scene.h"
#include "scenes/credits_scene.h"
#include "toolkit/bitmap_font.h"

namespace {

// A space, or a character with a cell of its own ('A' is the one whose cell
// is 0; every character outside the layout also draws cell 0).
bool inFontLayout(char c) { return c == ' ' || c == 'A' || glyphIndex(c) != 0; }

void expectLinesOf24LayoutCharacters(const char* const* lines, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string line = lines[i];
        EXPECT_EQ(line.size(), 24u) << "line " << i << ": \"" << line << "\"";
        for (char c : line) EXPECT_TRUE(inFontLayout(c)) << "line " << i << " has '" << c << "'";
    }
}

TEST(CreditsText, ThirteenLinesInAClosedFrameOfAsterisks) {
    expectLinesOf24LayoutCharacters(creditLines, 13);
    EXPECT_STREQ(creditLines[0], "************************");
    EXPECT_STREQ(creditLines[12], creditLines[0]);
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(creditLines[i][0], '*') << "line " << i;
        EXPECT_EQ(creditLines[i][23], '*') << "line " << i;
    }
    EXPECT_STREQ(creditLines[4], "*                      *") << "empty inside the frame";
}

// Rows 5 to 11: a label padded to 11 characters from the third column, a
// name padded to 10; a role with several people leaves the label empty.
TEST(CreditsText, CreditRowsAreLabelThenNameInTheirColumns) {
    int rowsPerRole[4] = {};
    const char* roles[4] = {"scenes", "engine", "graphics", "music"};
    int role = -1;
    for (int i = 5; i <= 11; ++i) {
        const std::string row = creditLines[i];
        EXPECT_EQ(row[1], ' ') << "row " << i;
        const std::string label = row.substr(2, 11);
        const std::string name = row.substr(13, 10);
        EXPECT_NE(name[0], ' ') << "row " << i << " names someone";
        const std::string trimmed = label.substr(0, label.find(' '));
        if (!trimmed.empty()) {
            ++role;
            ASSERT_LT(role, 4);
            EXPECT_EQ(trimmed, roles[role]) << "row " << i;
        }
        ASSERT_GE(role, 0) << "the first row has a label";
        ++rowsPerRole[role];
    }
    EXPECT_EQ(rowsPerRole[0], 1);
    EXPECT_EQ(rowsPerRole[1], 3);
    EXPECT_EQ(rowsPerRole[2], 2);
    EXPECT_EQ(rowsPerRole[3], 1);
}

// Page 1 names the event and gives its slogan and dates between empty lines.
TEST(WelcomeText, TwoPagesOfSixLinesAndTheEventOnTheSecond) {
    expectLinesOf24LayoutCharacters(welcomeLines, 12);
    const std::string blank(24, ' ');
    for (int i : {6, 9, 11}) EXPECT_EQ(welcomeLines[i], blank) << "line " << i;
    for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 10}) EXPECT_NE(welcomeLines[i], blank) << "line " << i;
    EXPECT_NE(std::string(welcomeLines[7]).find("Quorvel 9"), std::string::npos);
}

}  // namespace
