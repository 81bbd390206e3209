// The invitation's and the programme's wording fit their lengths and the font's layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scenes/invitation_scene.h"
#include "scenes/programme_scene.h"
#include "toolkit/bitmap_font.h"

namespace {

bool inTheFont(char c) { return c == ' ' || c == 'A' || glyphIndex(c) > 0; }

void expectLine(const char* line, size_t length) {
    EXPECT_EQ(std::strlen(line), length) << "\"" << line << "\"";
    for (const char* c = line; *c; ++c) EXPECT_TRUE(inTheFont(*c)) << "'" << *c << "' in \"" << line << "\"";
}

TEST(MeadowTexts, InvitationLinesFitTheirLengths) {
    const size_t lengths[8] = {23, 18, 22, 16, 23, 23, 23, 23};
    for (int line = 0; line < 8; ++line) expectLine(invitationLines[line], lengths[line]);
    EXPECT_NE(std::string(invitationLines[4]).find("Quorvel 9"), std::string::npos) << "page 1 names the event";
}

TEST(MeadowTexts, ProgrammeLinesAreAll24Characters) {
    for (int line = 0; line < 30; ++line) expectLine(programmeLines[line], 24);
    // Pages 0 to 3: a blank fifth line and a tagline with an asterisk.
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(std::string(programmeLines[page * 6 + 4]), std::string(24, ' ')) << "page " << page;
        EXPECT_NE(std::strchr(programmeLines[page * 6 + 5], '*'), nullptr) << "page " << page;
    }
    EXPECT_EQ(programmeLines[24][0], '*') << "the last page opens with the slogan framed by asterisks";
}

}  // namespace
