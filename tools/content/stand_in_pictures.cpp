/*
 * Renders image files by asking a painter function for the colour at each pixel centre. softDisc
 * and verticalGradient build such painters, writePicture samples one into an SDL surface and saves
 * it, and writeStandInPictures pairs file names with sizes and painters. Painters see only 0..1
 * coordinates, so the same one serves pictures of different sizes. A picture that cannot be
 * written throws, which leaves the ones after it unwritten.
 */
#include "tools/content/stand_in_pictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace content {

namespace {

struct Rgba {
    float r, g, b, a;
};

using Painter = std::function<Rgba(float u, float v)>;  // u, v in 0..1, v = 0 at the top

void writePicture(const std::string& path, int width, int height, const Painter& paint) {
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the order in
    // which the channel loop stores its bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) throw std::runtime_error("cannot allocate " + path);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch because SDL may pad a row beyond width * 4 bytes.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // The half-pixel offset samples pixel centres: at width 64, u runs from 0.0078 to
            // 0.9922 and the picture stays symmetric.
            const Rgba c = paint((x + 0.5f) / width, (y + 0.5f) / height);
            const float channels[4] = {c.r, c.g, c.b, c.a};
            // Clamping keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 becomes
            // 128.
            for (int k = 0; k < 4; ++k)
                row[x * 4 + k] = static_cast<std::uint8_t>(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    // Only a lower-case ".jpg" ending selects JPEG. JPEG stores no alpha, so pictures that need
    // soft edges must have another ending.
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    const int failed = jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : IMG_SavePNG(surface, path.c_str());
    // Freed before the check so that the throw does not leak the surface.
    SDL_FreeSurface(surface);
    if (failed) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

Painter softDisc(Rgba colour) {
    return [colour](float u, float v) {
        // Doubling makes d equal 1 at the middle of each edge; a picture that is not square
        // therefore gets an ellipse.
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        // Alpha stays full up to d = 0.75, then falls in a straight line to zero at d = 1; d = 0.9
        // gives 0.4 of it.
        return Rgba{colour.r, colour.g, colour.b, colour.a * std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f)};
    };
}

Painter verticalGradient(Rgba top, Rgba bottom) {
    return [top, bottom](float, float v) {
        return Rgba{top.r + (bottom.r - top.r) * v, top.g + (bottom.g - top.g) * v,
                    top.b + (bottom.b - top.b) * v, 1.0f};
    };
}

}  // namespace

// The directory must already exist, since nothing here creates it.
void writeStandInPictures(const std::string& dir) {
    const Rgba white{1, 1, 1, 1}, yellow{1, 0.85f, 0.2f, 1}, green{0.2f, 0.7f, 0.25f, 1};
    const Rgba brown{0.5f, 0.35f, 0.2f, 1}, grey{0.8f, 0.8f, 0.85f, 0.8f};

    writePicture(dir + "/texture_04.jpg", 256, 256, verticalGradient({0.9f, 0.95f, 1, 1}, {0.1f, 0.1f, 0.15f, 1}));
    writePicture(dir + "/iamalazybastard.jpg", 512, 512, verticalGradient({0.3f, 0.2f, 0.4f, 1}, {0.9f, 0.5f, 0.2f, 1}));
    writePicture(dir + "/quorvelman.jpg", 256, 258, verticalGradient({0.02f, 0.02f, 0.1f, 1}, {0.1f, 0.15f, 0.3f, 1}));

    writePicture(dir + "/sun.png", 256, 256, softDisc(yellow));
    writePicture(dir + "/moon2.png", 256, 256, softDisc({0.95f, 0.95f, 0.8f, 1}));
    for (const char* name : {"tree1.png", "tree2.png"}) writePicture(dir + "/" + name, 128, 256, softDisc(green));
    writePicture(dir + "/tree3.png", 256, 256, softDisc(green));
    writePicture(dir + "/part2.png", 128, 64, softDisc(green));
    for (const char* name : {"part1.png", "part3.png", "part4.png", "star1.png", "star2.png", "star3.png",
                             "star5.png", "star6.png", "star7.png", "star8.png"})
        writePicture(dir + "/" + name, 64, 64, softDisc(white));
    for (const char* name : {"bird_1.png", "bird_2.png", "bird_3.png"}) writePicture(dir + "/" + name, 128, 128, softDisc({0.2f, 0.2f, 0.3f, 1}));
    for (const char* name : {"rabbit.png", "rabbit_2.png"}) writePicture(dir + "/" + name, 128, 128, softDisc(grey));
    for (const char* name : {"cow.png", "cow2.png"}) writePicture(dir + "/" + name, 256, 256, softDisc(brown));
    for (const char* name : {"cloud1.png", "cloud2.png"}) writePicture(dir + "/" + name, 256, 128, softDisc(grey));
}

}  // namespace content
