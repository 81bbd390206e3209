/*
 * Builds a grey noise texture in floating point and saves it as a JPEG. One random generator,
 * seeded per variant, feeds the grain, then the dust, then the scratches, so the order of these
 * steps is part of the result: an extra draw in one shifts the numbers for those after it.
 * Everything is drawn through an image class that wraps coordinates at the edges, which is what
 * makes the result tile. Levels may leave the range 0 to 1 until the save clamps them.
 */
#include "tools/content/film_grain.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace content {

namespace {

// One tile covers the whole 4:3 screen.
constexpr int kWidth = 512, kHeight = 384;
constexpr double kTwoPi = 6.283185307179586;

struct GrainStyle {
    std::uint32_t seed;
    double grainStrength;  // spread of the grain around the mean
    int blurRadius;        // wider clumps of silver for coarser grain
    int dustSpecks;
    int scratches;
};

const GrainStyle kStyles[3] = {
    {1901, 0.2, 0, 40, 0},
    {2402, 0.2, 2, 90, 1},
    {3517, 0.18, 0, 25, 3},
};

// A float image that wraps at its edges, so everything drawn into it tiles.
class WrappingImage {
public:
    WrappingImage() : pixels(kWidth * kHeight, 0.0) {}
    // Callers may pass coordinates outside the image; they land on the opposite side.
    double& at(int x, int y) { return pixels[wrap(y, kHeight) * kWidth + wrap(x, kWidth)]; }
    double at(int x, int y) const { return pixels[wrap(y, kHeight) * kWidth + wrap(x, kWidth)]; }

private:
    // The remainder of a negative number is negative in C++, hence the second step: -1 with size
    // 512 gives -1, then 511.
    static int wrap(int i, int size) { return ((i % size) + size) % size; }
    std::vector<double> pixels;
};

// mt19937's output is fixed by the standard, unlike its distributions.
double uniform(std::mt19937& generator) { return generator() / 4294967296.0; }

// The Box-Muller transform: two uniform numbers give one normal value with mean 0 and spread 1.
// The lower bound on u1 keeps the logarithm finite when the generator returns 0.
double gaussian(std::mt19937& generator) {
    const double u1 = std::max(uniform(generator), 1e-12), u2 = uniform(generator);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(kTwoPi * u2);
}

WrappingImage boxBlur(const WrappingImage& in, int radius) {
    // A separate output is needed, as blurring in place would read pixels already averaged.
    WrappingImage out;
    const double area = (2 * radius + 1) * (2 * radius + 1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sum = 0.0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) sum += in.at(x + dx, y + dy);
            out.at(x, y) = sum / area;
        }
    return out;
}

// Mid-grey silver grain: added faintly to the picture, it lightens in flecks.
WrappingImage grain(const GrainStyle& style, std::mt19937& generator) {
    WrappingImage noise;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) noise.at(x, y) = gaussian(generator);
    // Radius 2 averages 25 independent values, which cuts the spread to a fifth, so restore is 5.
    // Radius 0 copies the noise and restore is 1.
    const WrappingImage clumped = boxBlur(noise, style.blurRadius);
    // Blurring narrows the spread; scale it back so every variant reaches its strength.
    const double restore = (2 * style.blurRadius + 1);
    WrappingImage image;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) image.at(x, y) = 0.35 + clumped.at(x, y) * restore * style.grainStrength;
    return image;
}

void addDust(WrappingImage& image, int specks, std::mt19937& generator) {
    for (int i = 0; i < specks; ++i) {
        const double cx = uniform(generator) * kWidth, cy = uniform(generator) * kHeight;
        const double radius = 0.8 + uniform(generator) * 2.5;
        const double brightness = 0.5 + uniform(generator) * 0.5;
        // The soft edge ends half a pixel beyond the radius; the rest of the margin allows for the
        // centre being truncated to a whole pixel.
        const int reach = static_cast<int>(std::ceil(radius + 1));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
                // The distance uses the unwrapped x and y, so a speck crossing an edge continues
                // round on the other side.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
                // Taking the maximum keeps overlapping specks from adding up and never darkens the
                // grain.
                image.at(x, y) = std::max(image.at(x, y), brightness * cover);
            }
    }
}

// A thin bright line down the whole height; its sway is periodic, so it tiles.
void addScratch(WrappingImage& image, std::mt19937& generator) {
    const double baseX = uniform(generator) * kWidth;
    const double sway = 2.0 + uniform(generator) * 6.0;
    // Gives 1 or 2 whole waves; a fraction would leave a step where the bottom row meets the top.
    const double waves = 1.0 + std::floor(uniform(generator) * 2.0);
    const double brightness = 0.6 + uniform(generator) * 0.3;
    for (int y = 0; y < kHeight; ++y) {
        const double x = baseX + sway * std::sin(kTwoPi * waves * y / kHeight);
        for (int dx = -1; dx <= 2; ++dx) {
            const int column = static_cast<int>(std::floor(x)) + dx;
            // For x = 10.3, column 10 is fully covered, column 9 gets 0.4 and columns 11 and 12
            // get none.
            const double cover = std::clamp(1.2 - std::abs(column + 0.5 - x), 0.0, 1.0);
            image.at(column, y) = std::max(image.at(column, y), brightness * cover);
        }
    }
}

void saveJpeg(const WrappingImage& image, const std::string& path) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!out) throw std::runtime_error("cannot allocate " + path);
    for (int y = 0; y < kHeight; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond 3 bytes per pixel.
        auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < kWidth; ++x) {
            const auto level = static_cast<std::uint8_t>(std::clamp(image.at(x, y), 0.0, 1.0) * 255.0 + 0.5);
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = level;
        }
    }
    const int failed = IMG_SaveJPG(out, path.c_str(), 92);
    // Freed before the check, so the failing path releases the surface too.
    SDL_FreeSurface(out);
    if (failed) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

}  // namespace

void writeFilmGrain(const std::string& path, int variant) {
    // The variant is used directly as an index, so it must be 0, 1 or 2.
    const GrainStyle& style = kStyles[variant];
    std::mt19937 generator(style.seed);
    WrappingImage image = grain(style, generator);
    addDust(image, style.dustSpecks, generator);
    for (int i = 0; i < style.scratches; ++i) addScratch(image, generator);
    saveJpeg(image, path);
}

}  // namespace content
