/*
 * Places three lines of text afresh each frame, giving them adjoining time ranges from 0.1 to 0.85
 * so that they follow one another.
 */
#include "scenes/teaser_text_scene.h"

#include <cmath>

#include "scenes/base/show_objects.h"

const char* const teaserLines[3] = {
    "Still watching old",
    "demos at home, why",
    "not join Quorvel 9?",
};

// Stateless: every frame follows from pos and alpha, so seeking back retypes the lines.
void TeaserTextScene::render(float pos, float alpha) {
    // Shared by all three lines, which keeps them 0.1 apart: at pos = 0 they sit at 0.9, 0.8 and
    // 0.7.
    const float sway = 0.3f * std::cos(7 * pos);
    textFont->writeWobbling(teaserLines[0], 0.2f + 0.02f * std::cos(11 * pos), 0.6f + sway, 1, pos, pos, 0.1f,
                            0.35f, alpha);
    textFont->writeWobbling(teaserLines[1], 0.2f + 0.02f * std::cos(13 * pos), 0.5f + sway, 1, pos + 0.2f, pos,
                            0.35f, 0.6f, alpha);
    textFont->writeWobbling(teaserLines[2], 0.2f + 0.02f * std::cos(8.4f * pos), 0.4f + sway, 1, pos + 0.4f, pos,
                            0.6f, 0.85f, alpha);
}
