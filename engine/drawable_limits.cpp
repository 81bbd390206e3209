/*
 * Turns the driver's limits into bounds for the window's drawable, then fits a wanted size to
 * them, first side by side and then by total pixels.
 */
#include "engine/drawable_limits.h"

#include <algorithm>
#include <cmath>

namespace KORVANE_BRENVALIS {

DrawableLimits drawableLimits(int largestViewportWidth, int largestViewportHeight, int largestRenderbuffer) {
    // A driver that reports no renderbuffer limit (no framebuffer objects) is held to its viewport alone.
    const auto side = [largestRenderbuffer](int viewport) {
        return largestRenderbuffer > 0 ? std::min(viewport, largestRenderbuffer) : viewport;
    };
    DrawableLimits limits;
    // At least 1, because std::clamp in fitDrawable needs an upper bound no lower than its 1.
    limits.largestSide[0] = std::max(1, side(largestViewportWidth));
    limits.largestSide[1] = std::max(1, side(largestViewportHeight));
    limits.largestPixels = kWindowBufferBudgetBytes / kWindowBytesPerPixel;
    return limits;
}

DrawableSize fitDrawable(DrawableSize wanted, const DrawableLimits& limits) {
    DrawableSize size{std::clamp(wanted.width, 1, limits.largestSide[0]),
                      std::clamp(wanted.height, 1, limits.largestSide[1])};
    const long long pixels = static_cast<long long>(size.width) * size.height;
    if (pixels <= limits.largestPixels) return size;
    // Pixels grow with the square of the scale, hence the root: 16384 x 16384 against 89478485
    // pixels gives about 0.577, so 9459 x 9459. Truncating keeps the product within budget.
    const double scale = std::sqrt(static_cast<double>(limits.largestPixels) / static_cast<double>(pixels));
    size.width = std::max(1, static_cast<int>(size.width * scale));
    size.height = std::max(1, static_cast<int>(size.height * scale));
    return size;
}

}  // namespace KORVANE_BRENVALIS
