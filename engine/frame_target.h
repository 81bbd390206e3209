// frame_target.h: the frame's own multisampled framebuffer.
//
// What it is for: with FSAA the window itself is single-sampled and the
// engine keeps a multisampled framebuffer of the drawable's size instead
// (colour and depth renderbuffers). A frame whose scenes draw edges straight
// into the window is drawn there and resolved into the window with one blit;
// a frame that only covers the window with whole-window pictures (the
// opening, drawn through the render targets) goes straight to the window and
// pays for no samples at all.
//
// The picture must stay the one the window's own samples gave. Mesa draws a
// window upside down in memory and a framebuffer the right way up, so the
// sample pattern of one is the mirror image of the other's and the edges come
// out a sample different; the target is therefore laid out like the window
// (GL_MESA_framebuffer_flip_y), which makes the resolved frames identical.
// A driver without that keeps the window's own samples. The web page has a
// target of its own (frame_target_web.cpp), drawn upside down instead.
//
// Call order (window.cpp): createFrameTarget once the single-sampled context
// is current; resizeFrameTarget on every size change; completeFrameTarget
// once the first frame is on screen; releaseFrameTarget before the context
// goes. Per frame (brenvalis.h): brvBeginFrame -> draw -> brvEndFrame.
//
// The target's storage (tens of megabytes that the software renderer clears)
// is made at the drawable's size only after the first frame was presented,
// or by the first frame that needs the samples, whichever comes first: the
// first picture does not wait for it. A resize likewise reallocates it when
// it is next needed.
//
// What it does not do: it never falls back by itself. createFrameTarget
// reports why it cannot make the target (a feature not offered, too many
// samples, an incomplete framebuffer, a refused blit) and leaves nothing
// behind; the window then asks for its own samples instead. No stencil: no
// scene uses one.
#pragma once

#include <string>

namespace KORVANE_BRENVALIS {

// What the driver lacks for the target, or null when it offers everything:
// multisampled framebuffers with blits (OpenGL 3.0 or
// GL_ARB_framebuffer_object; OpenGL ES 3.0), framebuffer parameters (OpenGL
// 4.3 or GL_ARB_framebuffer_no_attachments; on OpenGL ES the layout
// extension's own) and GL_MESA_framebuffer_flip_y. `es` says the context is
// OpenGL ES, `version` is its major * 10 + minor; the extensions are the
// driver's space-separated list, each name matched in full.
const char* frameTargetMissing(bool es, int version, const std::string& extensions);

// Each sample holds 4 bytes of colour and 4 of depth. A drawable whose
// samples pass the budget (a window larger than an 8K screen, at 4 samples)
// is drawn without them.
constexpr long long kFrameTargetBytesPerSample = 8;
constexpr long long kFrameTargetBudgetBytes = 1LL << 30;
bool frameTargetFitsBudget(int samples, int width, int height);

// True when the target exists; otherwise `reason` says what was missing.
bool createFrameTarget(int samples, int width, int height, std::string& reason);
void resizeFrameTarget(int width, int height);
// Gives the target storage of the drawable's size, if it has none yet.
void completeFrameTarget();
void releaseFrameTarget();

}  // namespace KORVANE_BRENVALIS
