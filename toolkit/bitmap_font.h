// bitmap_font.h: the show's text, drawn as textured quads from one font picture.
//
// What it is for: one BitmapFont (the host's textFont) cut from "font5.png",
// a grid of 16 x 8 cells whose first five rows hold the glyphs in the order
//   A..P / Q..Z ! ? : . , * / a..p / q..z 0..5 / 6..9 /
// Text has its own space: x 0..1 left to right, y 0..1 bottom to top, and a
// line's (x, y) is the top-left corner of its first cell.
//
// Call order: construct after brvUploadTextures (the picture must be
// uploaded); then per line, any writer. Each writer runs beginText(), one
// dlBegin(DL_QUADS) block of the drawing layer for the whole line, dlEnd()
// and endText() itself. drawGlyph is for use inside such a block.
//
// Reveal: linearRamp(revealX, revealFrom, revealTo) says how much of a line is
// typed; the character being typed is animated by its partial factor.
//
// What it does not do: restore GL state. After a writer that drew, blending
// (source alpha) is on, depth testing off, the font texture bound and the
// model-view matrix identity. Characters outside the layout draw the 'A' cell.
#pragma once

#include "engine/brenvalis.h"

// Texture coordinates of one glyph: top-left, top-right, bottom-right, bottom-left.
struct GlyphCorners {
    float s[4];
    float t[4];
};

// The cell of a character in the layout, or -1 for a space, which draws nothing.
int glyphIndex(char character);

// How much of a line is typed: characters before `current` are whole,
// `current` has the factor `partial` (0..1).
struct RevealProgress {
    int current;
    float partial;
};
RevealProgress revealProgress(float reveal, int length);

class BitmapFont {
public:
    int glyphCount = 80;
    int columns = 16;
    int rows = 5;
    KORVANE_BRENVALIS::Texture* texture;
    float glyphWidth = 0.05f;
    float glyphHeight = 0.06666667f;  // 1/15: a square cell on a 4:3 window
    GlyphCorners glyphs[80];

    // Throws the engine's failure text if the picture was not uploaded.
    explicit BitmapFont(const char* imageName);
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    void beginText();
    void endText();
    // One glyph quad, scaled about the centre of the cell whose top-left is (x, y).
    void drawGlyph(char character, float x, float y, float scale);

    // The typed character grows from nothing.
    void writeGrowing(const char* text, float x, float y, float scale, float revealX, float revealFrom,
                      float revealTo, float alpha);
    // The typed character lands from double size.
    void writeShrinking(const char* text, float x, float y, float scale, float revealX, float revealFrom,
                        float revealTo, float alpha);
    // Like writeGrowing, and the line waves gently up and down.
    void writeWaving(const char* text, float x, float y, float scale, float phase, float revealX,
                     float revealFrom, float revealTo, float alpha);
    // Every character bobs, pulses and jitters in spacing; the typed one grows in.
    void writeWobbling(const char* text, float x, float y, float scale, float phase, float revealX,
                       float revealFrom, float revealTo, float alpha);

private:
    float penStep(float scale) const { return scale * glyphWidth * 0.7f; }
};
