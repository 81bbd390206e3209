/*
 * Captures a scene in a 1024-texel target, halves it down to 128, blurs that copy by passing it
 * between two textures, and adds both pictures onto the window. The helpers hand over through
 * fboHolder's textures: shrinkScene ends in texture128a, blurSmallCopy reads and refills it, and
 * compositeOntoWindow reads it beside texture1024a. renderGlow sets the projection and drawing
 * state they rely on, so they must run from there and in that order.
 */
#include "gpu/glow_chain.h"

#include <SDL2/SDL_opengl.h>

#include "engine/brenvalis.h"
#include "gpu/fbo_holder.h"
#include "gpu/gl_entry_points.h"
#include "gpu/shader_holder.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The window-sized quad of the 2D projection: since every target's viewport
// covers the whole target, the same quad fills a target as well as the window.
void drawWindowQuad(int width, int height) {
    glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f); glVertex2i(0, 0);
        glTexCoord2f(1.0f, 0.0f); glVertex2i(width, 0);
        glTexCoord2f(1.0f, 1.0f); glVertex2i(width, height);
        glTexCoord2f(0.0f, 1.0f); glVertex2i(0, height);
    glEnd();
}

// glTexCoord2f reaches unit 0 alone, so both units are set by hand. glVertex2i comes last because
// it emits the vertex with the coordinates current at that moment.
void drawWindowQuadOnTwoUnits(int width, int height) {
    const int corners[4][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    const float coords[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    glBegin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner) {
            glext::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, coords[corner][0], coords[corner][1]);
            glext::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, coords[corner][0], coords[corner][1]);
            glVertex2i(corners[corner][0], corners[corner][1]);
        }
    glEnd();
}

void shrinkScene(float darkenAlpha, int width, int height) {
    // Zero counts as darkened and scales the picture to black; a plain copy needs a negative
    // value.
    const bool darkened = darkenAlpha >= 0.0f;
    if (darkened) {
        shaderHolder.darken->use();
        glext::glActiveTextureARB(GL_TEXTURE0_ARB);
        glBindTexture(GL_TEXTURE_2D, fboHolder.texture1024a);
        shaderHolder.darken->setUniform1i("tex", 0);
        shaderHolder.darken->setUniform1f("alpha", darkenAlpha);
    } else {
        // A program left active by the scene would otherwise process the copies.
        shaderHolder.unuse();
    }
    fboHolder.bindTextureFBO512(fboHolder.texture512a);
        glBindTexture(GL_TEXTURE_2D, fboHolder.texture1024a);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();
    // Released before the next two copies, or the picture would be squared again: 0.5 would go to
    // 0.25, 0.0625 and 0.004.
    if (darkened) shaderHolder.unuse();

    fboHolder.bindTextureFBO256(fboHolder.texture256a);
        glBindTexture(GL_TEXTURE_2D, fboHolder.texture512a);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();

    fboHolder.bindTextureFBO128(fboHolder.texture128a);
        glBindTexture(GL_TEXTURE_2D, fboHolder.texture256a);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();
}

// One blur step from `source` into `target` (both 128 x 128); without a
// program it is a plain copy.
void blurStep(ShaderProgram* blur, const char* offsetName, float offset, float blurAlpha, unsigned source,
              unsigned target, int width, int height) {
    if (blur) {
        blur->use();
        blur->setUniform1i("tex", 0);
        blur->setUniform1f(offsetName, offset);
        blur->setUniform1f("alpha", blurAlpha);
    }
    // Source and target must be different textures, because sampling a texture while rendering
    // into it is undefined.
    fboHolder.bindTextureFBO128(target);
        glBindTexture(GL_TEXTURE_2D, source);
        drawWindowQuad(width, height);
    fboHolder.unbindFBO();
    if (blur) shaderHolder.unuse();
}

// Leaves the blurred picture in texture128a.
void blurSmallCopy(int passes, float xoff, float yoff, float blurAlpha, int blurMode, int width, int height) {
    // blurAlpha applies to each direction that has a program, so it builds up: 0.9 over three
    // passes in both directions leaves 0.9 to the sixth power, about 0.53, before the blur weights
    // count.
    ShaderProgram* horizontal = blurMode == kBlurVerticalOnly ? nullptr : shaderHolder.blurx;
    ShaderProgram* vertical = blurMode == kBlurHorizontalOnly ? nullptr : shaderHolder.blury;
    for (int pass = 0; pass < passes; ++pass) {
        // Both steps run even if one is a plain copy, since the second brings the picture back to
        // texture128a for the next pass.
        blurStep(horizontal, "xoff", xoff, blurAlpha, fboHolder.texture128a, fboHolder.texture128b, width, height);
        blurStep(vertical, "yoff", yoff, blurAlpha, fboHolder.texture128b, fboHolder.texture128a, width, height);
    }
}

void compositeOntoWindow(float glowAmount, int width, int height) {
    // Blending starts here, because the earlier steps must replace their target's contents, not
    // add to them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    ShaderProgram* glowc = shaderHolder.glowc;
    glowc->use();
    glowc->setUniform1f("glow_amount", glowAmount);
    glext::glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fboHolder.texture1024a);
    // A sampler uniform takes the number of the texture unit, not the texture's name.
    glowc->setUniform1i("texunit0", 0);
    glext::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fboHolder.texture128a);
    glowc->setUniform1i("texunit1", 1);
        drawWindowQuadOnTwoUnits(width, height);
    // glEnable and glBindTexture act on the active unit. Unit 1 is therefore switched off and unit
    // 0 selected again, or later fixed-function drawing would still mix in the blurred copy.
    glext::glActiveTextureARB(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    glext::glActiveTextureARB(GL_TEXTURE0_ARB);
    glowc->unuse();
}

}  // namespace

void beginGlowScene(bool clear) {
    // The target stays bound on return, so drawing lands in it until renderGlow releases it.
    fboHolder.bindTextureFBO1024(fboHolder.texture1024a);
    if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void renderGlow(int passes, float xoff, float yoff, float blurAlpha, float darkenAlpha, float glowAmount,
                int blurMode) {
    // The scene's target must be released before shrinkScene samples texture1024a.
    fboHolder.unbindFBO();
    const int width = brvGetWindowWidth(), height = brvGetWindowHeight();
    brvPerspective2D(width, height);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    shrinkScene(darkenAlpha, width, height);
    blurSmallCopy(passes, xoff, yoff, blurAlpha, blurMode, width, height);
    compositeOntoWindow(glowAmount, width, height);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    brvPerspective3D();
    glLoadIdentity();
}
