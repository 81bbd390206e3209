// glow_chain.h: a soft halo added to a scene through the render targets.
//
// What it is for: the scene draws itself into fboHolder.texture1024a instead
// of the window; renderGlow shrinks that picture to 512, 256 and 128 texels,
// blurs the small copy, and adds the full picture plus the blurred copy over
// the whole window in one pass, onto whatever the window already holds.
//
// Call order, once per frame:
//   beginGlowScene(clear) -> draw the scene with its usual projection ->
//   renderGlow(...).
// Needs fboHolder.init() and shaderHolder.init() done at start-up.
//
// What it leaves behind, in the drawing layer: blending on with (GL_ONE,
// GL_ONE), depth test on, 2D texturing on, texture unit 0 active, the 3D
// projection and an identity model-view; no program of ours active; the
// frame's framebuffer and viewport.
//
// What it does not do: the targets are square and fixed in size, so the scene
// is squeezed into 1024 x 1024 and stretched back over the window.
#pragma once

// Renders what follows into fboHolder.texture1024a (viewport 1024 x 1024);
// `clear` clears its colour and depth with the present clear colour.
void beginGlowScene(bool clear);

enum GlowBlurMode { kBlurBothDirections = 0, kBlurHorizontalOnly = 1, kBlurVerticalOnly = 2 };

// passes: blur iterations at 128 x 128 (0 or less: none). xoff, yoff: tap
// spacing of the two blurs in texture coordinates. blurAlpha: gain of every
// blur pass. darkenAlpha: below 0 the first shrink is a plain copy, otherwise
// it squares the picture and scales it by this. glowAmount: the blurred
// copy's weight in the composite. blurMode: a GlowBlurMode; the direction left
// out becomes a plain copy.
void renderGlow(int passes, float xoff, float yoff, float blurAlpha, float darkenAlpha, float glowAmount,
                int blurMode);
