/*
 * Emits sprites and sky gradients as immediate-mode quads in whatever matrix and blend state is
 * current, except that the banded sky first sets up its own. The sprite functions bind a texture
 * and take their tint from the caller's current colour. The two backdrops work without textures
 * and set a colour per edge, leaving GL to interpolate between them. They therefore change the
 * current colour, and a sprite drawn afterwards needs its own set again.
 */
#include "scenes/sprite_quads.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"

namespace {
// Shared by the lower edge of the sky and the upper edge of the ground, so the two meet without a
// gap.
constexpr float kHorizonY = 220.0f;
constexpr float kSkyTop[3] = {0.066f, 0.376f, 0.88235f};
constexpr float kGround[3] = {0.3f, 0.7f, 0.3f};
}  // namespace

void drawCornerQuad(float x, float y, float w, float h, int textureId) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureId));
    glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex2f(x, y);
        glTexCoord2f(1, 1);
        glVertex2f(x + w, y);
        glTexCoord2f(1, 0);
        glVertex2f(x + w, y + h);
        glTexCoord2f(0, 0);
        glVertex2f(x, y + h);
    glEnd();
}

// For example, cx = 0.5 and w = 0.3 span x from 0.35 to 0.65.
void drawCenteredQuad(float cx, float cy, float w, float h, int textureId) {
    const float halfW = w * 0.5f, halfH = h * 0.5f;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureId));
    glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex2f(cx - halfW, cy - halfH);
        glTexCoord2f(1, 1);
        glVertex2f(cx + halfW, cy - halfH);
        glTexCoord2f(1, 0);
        glVertex2f(cx + halfW, cy + halfH);
        glTexCoord2f(0, 0);
        glVertex2f(cx - halfW, cy + halfH);
    glEnd();
}

// The halves are integer quotients, so an odd box turns about the pixel left
// of and below its true centre; the first corner is the right one, which
// mirrors the picture.
bool drawSpinningSprite(int x, int y, int w, int h, int textureId, float angleDegrees, float scale, float z) {
    // With x = 0 and w = 151 the half is 75, so the unscaled, unturned quad spans 0 to 150.
    const float halfW = static_cast<float>(w / 2), halfH = static_cast<float>(h / 2);
    glPushMatrix();
        // GL applies these to the vertices in reverse order: turn about the origin, scale, then
        // move to the box centre. Translating last in effect keeps the sprite in place while it
        // spins. The scale acts on z as well, so z = 0.1 at scale 2 ends up at 0.2.
        glTranslatef(x + halfW, y + halfH, 0);
        glScalef(scale, scale, scale);
        glRotatef(angleDegrees, 0, 0, 1);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureId));
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
            glTexCoord2f(0, 1);
            glVertex3f(halfW, -halfH, z);
            glTexCoord2f(1, 1);
            glVertex3f(-halfW, -halfH, z);
            glTexCoord2f(1, 0);
            glVertex3f(-halfW, halfH, z);
            glTexCoord2f(0, 0);
            glVertex3f(halfW, halfH, z);
        glEnd();
    glPopMatrix();
    return true;
}

void drawMeadowBackdrop(float alpha, float horizonSkyAlpha) {
    glBegin(GL_QUADS);
        glColor4f(kSkyTop[0], kSkyTop[1], kSkyTop[2], alpha);
        glVertex2f(0, 600);
        glVertex2f(800, 600);
        glColor4f(1, 1, 1, horizonSkyAlpha);
        glVertex2f(800, kHorizonY);
        glVertex2f(0, kHorizonY);
    glEnd();
    glBegin(GL_QUADS);
        glColor4f(1, 1, 1, alpha);
        glVertex2f(0, kHorizonY);
        glVertex2f(800, kHorizonY);
        glColor4f(kGround[0], kGround[1], kGround[2], alpha);
        glVertex2f(800, 0);
        glVertex2f(0, 0);
    glEnd();
}

// The space and blending are set before the first vertex because the coordinates assume 800 x 600
// and the opacities need source-alpha blending.
void drawBandedSky(float edgeAlpha, float bandAlpha) {
    KORVANE_BRENVALIS::brvPerspective2D(800, 600);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
        glColor4f(kSkyTop[0], kSkyTop[1], kSkyTop[2], edgeAlpha);
        glVertex2f(0.0f, 600.0f);
        glVertex2f(800.0f, 600.0f);
        glColor4f(1.0f, 1.0f, 1.0f, bandAlpha);
        glVertex2f(800.0f, 330.0f);
        glVertex2f(0.0f, 330.0f);
    glEnd();
    glBegin(GL_QUADS);
        glColor4f(1.0f, 1.0f, 1.0f, bandAlpha);
        glVertex2f(0.0f, 270.0f);
        glVertex2f(800.0f, 270.0f);
        glColor4f(kSkyTop[0], kSkyTop[1], kSkyTop[2], edgeAlpha);
        glVertex2f(800.0f, 0.0f);
        glVertex2f(0.0f, 0.0f);
    glEnd();
}
