/*
 * Turns a scene drawn off-screen into a glowing picture on the window. beginGlowScene sends
 * drawing into a texture; renderGlow then shrinks that picture step by step, blurs the smallest
 * copy and adds both to the window. The helpers hand their results on only through fboHolder's
 * textures, so their order is fixed. They also rely on the 2D projection, white colour and
 * disabled blending and depth test that renderGlow sets before calling them.
 */
#include "gpu/glow_chain.h"

#include <SDL2/SDL_opengl.h>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "gpu/fbo_holder.h"
#include "gpu/shader_holder.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The window-sized quad of the 2D projection: since every target's viewport
// covers the whole target, the same quad fills a target as well as the window.
void drawWindowQuad(int width, int height) {
    dlBegin(DL_QUADS);
        dlTexCoord2f(0.0f, 0.0f); dlVertex2i(0, 0);
        dlTexCoord2f(1.0f, 0.0f); dlVertex2i(width, 0);
        dlTexCoord2f(1.0f, 1.0f); dlVertex2i(width, height);
        dlTexCoord2f(0.0f, 1.0f); dlVertex2i(0, height);
    dlEnd();
}

// Both units get the same corner coordinates, which lets the 1024 and the 128 texel pictures cover
// the window in register.
void drawWindowQuadOnTwoUnits(int width, int height) {
    const int corners[4][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    const float coords[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    dlBegin(DL_QUADS);
        for (int corner = 0; corner < 4; ++corner) {
            dlMultiTexCoord2f(0, coords[corner][0], coords[corner][1]);
            dlMultiTexCoord2f(1, coords[corner][0], coords[corner][1]);
            dlVertex2i(corners[corner][0], corners[corner][1]);
        }
    dlEnd();
}

void shrinkScene(float darkenAlpha, int width, int height) {
    // Zero still counts as darkening: it multiplies the picture by 0 and so leaves no halo. Only a
    // negative value selects the plain copy.
    const bool darkened = darkenAlpha >= 0.0f;
    if (darkened) {
        shaderHolder.darken->use();
        dlActiveTexture(0);
        dlBindTexture(GL_TEXTURE_2D, fboHolder.texture1024a);
        shaderHolder.darken->setUniform1i("tex", 0);
        shaderHolder.darken->setUniform1f("alpha", darkenAlpha);
    } else {
        // A program still active from the scene would otherwise process the copy.
        shaderHolder.unuse();
    }
    fboHolder.bindTextureFBO512(fboHolder.texture512a);
        dlBindTexture(GL_TEXTURE_2D, fboHolder.texture1024a);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();
    // Darkening must happen once only. Left active, the program would square the picture again at
    // each later step: 0.8 would become 0.64, then about 0.41.
    if (darkened) shaderHolder.unuse();

    fboHolder.bindTextureFBO256(fboHolder.texture256a);
        dlBindTexture(GL_TEXTURE_2D, fboHolder.texture512a);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();

    fboHolder.bindTextureFBO128(fboHolder.texture128a);
        dlBindTexture(GL_TEXTURE_2D, fboHolder.texture256a);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();
}

// One blur step from `source` into `target` (both 128 x 128); without a
// program it is a plain copy.
void blurStep(ShaderProgram* blur, const char* offsetName, float offset, float blurAlpha, unsigned source,
              unsigned target, int width, int height) {
    // use() comes before the uniforms because OpenGL sets uniforms on the program in use.
    if (blur) {
        blur->use();
        blur->setUniform1i("tex", 0);
        blur->setUniform1f(offsetName, offset);
        blur->setUniform1f("alpha", blurAlpha);
    }
    // `source` and `target` must be different textures, since sampling the texture being drawn
    // into is undefined in OpenGL.
    fboHolder.bindTextureFBO128(target);
        dlBindTexture(GL_TEXTURE_2D, source);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();
    if (blur) shaderHolder.unuse();
}

// Leaves the blurred picture in texture128a.
void blurSmallCopy(int passes, float xoff, float yoff, float blurAlpha, int blurMode, int width, int height) {
    // Leaving out a direction still runs its step as a copy, so every pass ends in texture128a.
    ShaderProgram* horizontal = blurMode == kBlurVerticalOnly ? nullptr : shaderHolder.blurx;
    ShaderProgram* vertical = blurMode == kBlurHorizontalOnly ? nullptr : shaderHolder.blury;
    // blurAlpha applies once per blurred direction: at 0.9 with both directions, one pass scales
    // by 0.81 and three by about 0.53.
    for (int pass = 0; pass < passes; ++pass) {
        blurStep(horizontal, "xoff", xoff, blurAlpha, fboHolder.texture128a, fboHolder.texture128b, width, height);
        blurStep(vertical, "yoff", yoff, blurAlpha, fboHolder.texture128b, fboHolder.texture128a, width, height);
    }
}

// Texturing is switched per unit only for the layer's own programs, which
// read unit 0 alone; glowc reads both units whatever the switches say.
void compositeOntoWindow(float glowAmount, int width, int height) {
    // Only this last step blends; the result is added to the window's contents.
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_ONE, GL_ONE);
    dlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ShaderProgram* glowc = shaderHolder.glowc;
    glowc->use();
    glowc->setUniform1f("glow_amount", glowAmount);
    dlActiveTexture(0);
    dlEnable(DL_TEXTURE_2D);
    dlBindTexture(GL_TEXTURE_2D, fboHolder.texture1024a);
    glowc->setUniform1i("texunit0", 0);
    dlActiveTexture(1);
    dlBindTexture(GL_TEXTURE_2D, fboHolder.texture128a);
    glowc->setUniform1i("texunit1", 1);
        drawWindowQuadOnTwoUnits(width, height);
    // Later binds that name no unit must reach unit 0 again.
    dlActiveTexture(0);
    glowc->unuse();
}

}  // namespace

void beginGlowScene(bool clear) {
    fboHolder.bindTextureFBO1024(fboHolder.texture1024a);
    if (clear) dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void renderGlow(int passes, float xoff, float yoff, float blurAlpha, float darkenAlpha, float glowAmount,
                int blurMode) {
    // The scene must stop drawing into texture1024a before the shrink reads it.
    fboHolder.unbindFBO();
    const int width = brvGetWindowWidth(), height = brvGetWindowHeight();
    brvPerspective2D(width, height);
    dlLoadIdentity();
    // The targets are not cleared between steps, so each quad has to overwrite the old picture,
    // untouched by blending or leftover depth.
    dlDisable(DL_BLEND);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    dlColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    shrinkScene(darkenAlpha, width, height);
    blurSmallCopy(passes, xoff, yoff, blurAlpha, blurMode, width, height);
    compositeOntoWindow(glowAmount, width, height);

    dlEnable(DL_TEXTURE_2D);
    dlEnable(DL_DEPTH_TEST);
    brvPerspective3D();
    dlLoadIdentity();
}
