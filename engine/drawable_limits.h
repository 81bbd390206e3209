// drawable_limits.h: the largest drawable the show lets its window have.
//
// A window may be resized from outside to any size the windowing system
// takes (32767 x 32767 under X); the driver's own buffers for it then pass
// what it can draw, and the software renderer crashes. The show keeps its
// drawable within the driver's largest viewport and renderbuffer on each
// side, and within a memory budget for the window's buffers (front, back,
// depth and stencil). Pure logic: the caller reads the driver's limits.
#pragma once

namespace KORVANE_BRENVALIS {

struct DrawableSize {
    int width = 0, height = 0;
    bool operator==(const DrawableSize&) const = default;
};

struct DrawableLimits {
    int largestSide[2] = {0, 0};  // per axis: the smaller of the largest viewport and renderbuffer
    long long largestPixels = 0;  // the memory budget over the bytes each pixel's buffers take
};

// The window's buffers: two colour buffers and one of depth with stencil, 4 bytes each.
constexpr long long kWindowBytesPerPixel = 12;
constexpr long long kWindowBufferBudgetBytes = 1LL << 30;

DrawableLimits drawableLimits(int largestViewportWidth, int largestViewportHeight, int largestRenderbuffer);

// `wanted` where it is within the limits; otherwise each side clamped, then
// both scaled down alike until the pixels fit the budget.
DrawableSize fitDrawable(DrawableSize wanted, const DrawableLimits& limits);

}  // namespace KORVANE_BRENVALIS
