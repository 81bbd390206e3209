#include "tools/content/text_and_grain_pictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <stdexcept>

namespace content {

namespace {

// Stand-ins: an empty font sheet and a plain grain.
void writeGrey(const std::string& path, int width, int height, bool transparent) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot allocate " + path);
    auto* p = static_cast<std::uint8_t*>(s->pixels);
    for (int i = 0; i < width * height; ++i) {
        const std::uint8_t g = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
        p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = g;
        p[i * 4 + 3] = transparent ? 0 : 255;
    }
    const int failed = transparent ? IMG_SavePNG(s, path.c_str()) : IMG_SaveJPG(s, path.c_str(), 90);
    SDL_FreeSurface(s);
    if (failed) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writeTextAndGrainPictures(const std::string& dir) {
    writeGrey(dir + "/font5.png", 1024, 512, true);
    for (const char* name : {"noise1.jpg", "noise2.jpg", "noise3.jpg"}) writeGrey(dir + "/" + name, 256, 256, false);
}

}  // namespace content
