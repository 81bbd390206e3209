/*
 * Draws lines of text as textured quads, typed out character by character. Each writer turns its
 * reveal position and range into the share of the line typed so far, which revealProgress splits
 * into finished characters and one partly typed. forEachTyped then walks the pen along them, and
 * drawGlyph looks up the image cell and emits its four corners, so it has to run between dlBegin
 * and dlEnd, inside beginText and endText. The writers differ in how the partial factor and the
 * phase change a character's size, height and spacing.
 */
#include "toolkit/bitmap_font.h"

#include <SDL2/SDL_opengl.h>

#include <cmath>
#include <cstring>

#include "draw/draw_layer.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

namespace {
// Below this a line counts as not typed at all, for the writers that skip it.
constexpr float kUntyped = 0.00001f;

int textLength(const char* text) { return static_cast<int>(std::strlen(text)); }

float revealOf(float revealX, float revealFrom, float revealTo) {
    return linearRamp(revealX, revealFrom, revealTo);
}

// Calls draw(i, t, pen) for every typed character: the one being typed with
// its partial factor t, those before it with 1. draw returns the pen's step.
template <typename DrawCharacter>
void forEachTyped(const char* text, float reveal, float x, DrawCharacter draw) {
    const int length = textLength(text);
    const RevealProgress progress = revealProgress(reveal, length);
    float pen = x;
    // A fully typed line has current equal to length, so the second bound keeps the loop off the
    // terminator and the last character gets 1.
    for (int i = 0; i <= progress.current && i < length; ++i) {
        const float t = i == progress.current ? progress.partial : 1.0f;
        pen += draw(i, t, pen);
    }
}
}  // namespace

// Capitals take cells 0 to 25, punctuation 26 to 31, small letters 32 to 57 ('a' is 97 - 65 = 32),
// digits 58 to 67 and the slash 68. A space gives -1, which drawGlyph skips while the pen still
// moves on. Anything else, bytes above 127 included, falls back to cell 0, the capital A.
int glyphIndex(char character) {
    const int c = static_cast<signed char>(character);
    if (c == ' ') return -1;
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 65;
    if (c >= '0' && c <= '9') return c + 10;
    switch (c) {
        case '!': return 26;
        case '?': return 27;
        case ':': return 28;
        case '.': return 29;
        case ',': return 30;
        case '*': return 31;
        case '/': return 68;
        default: return 0;
    }
}

// A reveal of 0.5 over 5 characters gives 2.5: characters 0 and 1 are finished and character 2 is
// half typed.
RevealProgress revealProgress(float reveal, int length) {
    const float typed = reveal * static_cast<float>(length);
    const int current = static_cast<int>(typed);
    return {current, typed - static_cast<float>(current)};
}

BitmapFont::BitmapFont(const char* imageName) : texture(brvGetTexture(imageName)), glyphs{} {
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            const float left = k / 16.0f, right = (k + 1) / 16.0f;
            const float top = r / 8.0f, bottom = (r + 1) / 8.0f;
            // Corners run top left, top right, bottom right, bottom left, the order drawGlyph
            // emits them in. Cell 32 is row 2, column 0: s from 0 to 0.0625, t from 0.25 to 0.375.
            glyphs[r * 16 + k] = GlyphCorners{{left, right, right, left}, {top, top, bottom, bottom}};
        }
    }
}

// Sets up a unit square with y upwards. The projection is saved, but the modelview is overwritten,
// so a caller's own modelview is lost.
void BitmapFont::beginText() {
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(texture->getID()));
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlMatrixMode(DL_PROJECTION);
    dlPushMatrix();
    dlLoadIdentity();
    dlOrtho(0, 1, 0, 1, -10, 10);
}

// The pop relies on the projection still being the current matrix mode, as beginText left it.
// Blending, texturing and the disabled depth test stay as beginText set them.
void BitmapFont::endText() {
    dlPopMatrix();
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
}

void BitmapFont::drawGlyph(char character, float x, float y, float scale) {
    const int index = glyphIndex(character);
    if (index < 0) return;
    const GlyphCorners& corners = glyphs[index];
    const float w = glyphWidth, h = glyphHeight;
    const float sw = scale * w, sh = scale * h;
    // Half the extra size goes to each side, so a character scales about the centre of its
    // unscaled cell, whose top left corner is (x, y).
    const float x0 = x - (sw - w) / 2, x1 = x0 + sw;
    const float y0 = y + (sh - h) / 2, y1 = y0 - sh;
    dlTexCoord2f(corners.s[0], corners.t[0]);
    dlVertex2f(x0, y0);
    dlTexCoord2f(corners.s[1], corners.t[1]);
    dlVertex2f(x1, y0);
    dlTexCoord2f(corners.s[2], corners.t[2]);
    dlVertex2f(x1, y1);
    dlTexCoord2f(corners.s[3], corners.t[3]);
    dlVertex2f(x0, y1);
}

void BitmapFont::writeGrowing(const char* text, float x, float y, float scale, float revealX, float revealFrom,
                              float revealTo, float alpha) {
    const float reveal = revealOf(revealX, revealFrom, revealTo);
    beginText();
    dlColor4f(1, 1, 1, alpha);
    dlBegin(DL_QUADS);
        forEachTyped(text, reveal, x, [&](int i, float t, float pen) {
            // An untyped line needs no early return here: its first character has t = 0 and
            // collapses to a quad without area.
            drawGlyph(text[i], pen, y, scale * t);
            return penStep(scale);
        });
    dlEnd();
    endText();
}

void BitmapFont::writeShrinking(const char* text, float x, float y, float scale, float revealX, float revealFrom,
                                float revealTo, float alpha) {
    dlColor4f(1, 1, 1, alpha);
    const float reveal = revealOf(revealX, revealFrom, revealTo);
    // With nothing typed, t = 0 would show the first character at twice its size, hence the
    // return. The colour has been set by then either way.
    if (reveal < kUntyped) return;
    beginText();
    dlBegin(DL_QUADS);
        forEachTyped(text, reveal, x, [&](int i, float t, float pen) {
            // A character appears at double size and settles to its normal one as t reaches 1.
            drawGlyph(text[i], pen, y, scale * (2 - t));
            return penStep(scale);
        });
    dlEnd();
    endText();
}

void BitmapFont::writeWaving(const char* text, float x, float y, float scale, float phase, float revealX,
                             float revealFrom, float revealTo, float alpha) {
    dlColor4f(1, 1, 1, alpha);
    const float reveal = revealOf(revealX, revealFrom, revealTo);
    if (reveal < kUntyped) return;
    beginText();
    dlBegin(DL_QUADS);
        forEachTyped(text, reveal, x, [&](int i, float t, float pen) {
            // The line's own y in the sine puts lines at different heights out of step.
            const float waveY = y + 0.01f * std::sin(0.1f * i + 4.2f * y + 55 * phase);
            drawGlyph(text[i], pen, waveY, scale * t);
            return penStep(scale);
        });
    dlEnd();
    endText();
}

void BitmapFont::writeWobbling(const char* text, float x, float y, float scale, float phase, float revealX,
                               float revealFrom, float revealTo, float alpha) {
    const float reveal = revealOf(revealX, revealFrom, revealTo);
    beginText();
    dlColor4f(1, 1, 1, alpha);
    dlBegin(DL_QUADS);
        forEachTyped(text, reveal, x, [&](int i, float t, float pen) {
            // The jitter's phase runs in double precision, as the show was tuned with it.
            const float u = static_cast<float>(0.45f * std::sin(static_cast<double>(0.2f * i) + 18.15 * phase));
            const float bobY = y + 0.03f * std::cos(0.2f * i + 13 * phase);
            // With u within 0.45 of zero, the pulse stays between 0.35 and 1.65, so a character
            // never vanishes or flips.
            const float pulse = 1 + u + 0.2f * std::cos(0.8f * i + 17 * phase);
            drawGlyph(text[i], pen, bobY, scale * t * pulse);
            // The jitter also alters the step, by at most 0.0045, and these changes add up along
            // the line, so later characters sway sideways too.
            return penStep(scale) + 0.01f * u;
        });
    dlEnd();
    endText();
}
