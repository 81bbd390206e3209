/*
 * Sends textured sprites and colour-gradient backdrops to the drawing layer as four-vertex
 * batches. The sprite functions bind their texture before opening the batch and take the colour
 * from the caller, while the backdrops set a colour for each pair of corners and let it blend
 * between them. State that is set here stays set for whatever is drawn next, apart from the matrix
 * in the spinning sprite.
 */
#include "scenes/sprite_quads.h"

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"

namespace {
// The sky's lower edge and the ground's upper edge both use this height, so the two quads meet
// without a gap.
constexpr float kHorizonY = 220.0f;
constexpr float kSkyTop[3] = {0.066f, 0.376f, 0.88235f};
constexpr float kGround[3] = {0.3f, 0.7f, 0.3f};
}  // namespace

void drawCornerQuad(float x, float y, float w, float h, int textureId) {
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(textureId));
    dlBegin(DL_QUADS);
        dlTexCoord2f(0, 1);
        dlVertex2f(x, y);
        dlTexCoord2f(1, 1);
        dlVertex2f(x + w, y);
        dlTexCoord2f(1, 0);
        dlVertex2f(x + w, y + h);
        dlTexCoord2f(0, 0);
        dlVertex2f(x, y + h);
    dlEnd();
}

// A centre of 0.5 with a width of 0.3 spans 0.35 to 0.65.
void drawCenteredQuad(float cx, float cy, float w, float h, int textureId) {
    const float halfW = w * 0.5f, halfH = h * 0.5f;
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(textureId));
    dlBegin(DL_QUADS);
        dlTexCoord2f(0, 1);
        dlVertex2f(cx - halfW, cy - halfH);
        dlTexCoord2f(1, 1);
        dlVertex2f(cx + halfW, cy - halfH);
        dlTexCoord2f(1, 0);
        dlVertex2f(cx + halfW, cy + halfH);
        dlTexCoord2f(0, 0);
        dlVertex2f(cx - halfW, cy + halfH);
    dlEnd();
}

// The halves are integer quotients, so an odd box turns about the pixel left
// of and below its true centre; the first corner is the right one, which
// mirrors the picture.
bool drawSpinningSprite(int x, int y, int w, int h, int textureId, float angleDegrees, float scale, float z) {
    const float halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
    dlPushMatrix();
        // Vertices pass through these calls in reverse: turned, scaled, then moved to the box
        // centre. Moving the translation below the others would swing the sprite around the corner
        // of the space. The scale also multiplies z, so z = 0.5 at scale 2 ends at 1.
        dlTranslatef(x + halfW, y + halfH, 0);
        dlScalef(scale, scale, scale);
        dlRotatef(angleDegrees, 0, 0, 1);
        dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(textureId));
        dlEnable(DL_TEXTURE_2D);
        dlBegin(DL_QUADS);
            dlTexCoord2f(0, 1);
            dlVertex3f(halfW, -halfH, z);
            dlTexCoord2f(1, 1);
            dlVertex3f(-halfW, -halfH, z);
            dlTexCoord2f(1, 0);
            dlVertex3f(-halfW, halfH, z);
            dlTexCoord2f(0, 0);
            dlVertex3f(halfW, halfH, z);
        dlEnd();
    dlPopMatrix();
    return true;
}

void drawMeadowBackdrop(float alpha, float horizonSkyAlpha) {
    dlBegin(DL_QUADS);
        dlColor4f(kSkyTop[0], kSkyTop[1], kSkyTop[2], alpha);
        dlVertex2f(0, 600);
        dlVertex2f(800, 600);
        dlColor4f(1, 1, 1, horizonSkyAlpha);
        dlVertex2f(800, kHorizonY);
        dlVertex2f(0, kHorizonY);
    dlEnd();
    dlBegin(DL_QUADS);
        dlColor4f(1, 1, 1, alpha);
        dlVertex2f(0, kHorizonY);
        dlVertex2f(800, kHorizonY);
        dlColor4f(kGround[0], kGround[1], kGround[2], alpha);
        dlVertex2f(800, 0);
        dlVertex2f(0, 0);
    dlEnd();
}

void drawBandedSky(float edgeAlpha, float bandAlpha) {
    KORVANE_BRENVALIS::brvPerspective2D(800, 600);
    dlLoadIdentity();
    dlDisable(DL_DEPTH_TEST);
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlBegin(DL_QUADS);
        dlColor4f(kSkyTop[0], kSkyTop[1], kSkyTop[2], edgeAlpha);
        dlVertex2f(0.0f, 600.0f);
        dlVertex2f(800.0f, 600.0f);
        dlColor4f(1.0f, 1.0f, 1.0f, bandAlpha);
        // The inner edges lie 30 units either side of the middle, y = 300, so both gradients are
        // 270 high and 60 units stay unpainted.
        dlVertex2f(800.0f, 330.0f);
        dlVertex2f(0.0f, 330.0f);
    dlEnd();
    dlBegin(DL_QUADS);
        dlColor4f(1.0f, 1.0f, 1.0f, bandAlpha);
        dlVertex2f(0.0f, 270.0f);
        dlVertex2f(800.0f, 270.0f);
        dlColor4f(kSkyTop[0], kSkyTop[1], kSkyTop[2], edgeAlpha);
        dlVertex2f(800.0f, 0.0f);
        dlVertex2f(0.0f, 0.0f);
    dlEnd();
}
