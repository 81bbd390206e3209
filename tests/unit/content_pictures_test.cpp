// Every picture the scenes look up is generated into build/resources and
// decodes with the shape its scene draws it at.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The panoramas are shown 256/513 of their height at a time over the whole
// 4:3 screen; the grain one whole picture over it.
enum class Shape { Square, TwiceAsWide, TwiceAsTall, PanoramaAt4By3, At4By3, Any };

// The rows a panorama shows at a time, over the whole 4:3 screen.
constexpr double kPanoramaWindow = 256.0 / 513.0;

// Drawings are solid cartoon sprites, glows are soft light with no solid
// body, photos cover the whole picture.
enum class Look { Drawing, Glow, Photo };

struct PictureCase {
    const char* name;
    Shape shape;
    Look look;
};

const PictureCase kPictures[] = {
    {"sun.png", Shape::Square, Look::Drawing},
    {"tree1.png", Shape::TwiceAsTall, Look::Drawing},
    {"tree2.png", Shape::TwiceAsTall, Look::Drawing},
    {"tree3.png", Shape::Square, Look::Drawing},
    {"part1.png", Shape::Square, Look::Glow},
    {"part2.png", Shape::TwiceAsWide, Look::Drawing},
    {"part3.png", Shape::Square, Look::Glow},
    {"part4.png", Shape::Square, Look::Glow},
    {"star1.png", Shape::Square, Look::Drawing},
    {"star2.png", Shape::Square, Look::Glow},
    {"star3.png", Shape::Square, Look::Drawing},
    {"star5.png", Shape::Square, Look::Glow},
    {"star6.png", Shape::Square, Look::Glow},
    {"star7.png", Shape::Square, Look::Drawing},
    {"star8.png", Shape::Square, Look::Glow},
    {"bird_1.png", Shape::Square, Look::Drawing},
    {"bird_2.png", Shape::Square, Look::Drawing},
    {"bird_3.png", Shape::Square, Look::Drawing},
    {"rabbit.png", Shape::Square, Look::Drawing},
    {"rabbit_2.png", Shape::Square, Look::Drawing},
    {"cow.png", Shape::Square, Look::Drawing},
    {"cow2.png", Shape::Square, Look::Drawing},
    {"moon2.png", Shape::Square, Look::Drawing},
    {"cloud1.png", Shape::Square, Look::Glow},
    {"cloud2.png", Shape::Square, Look::Glow},
    {"texture_04.jpg", Shape::Square, Look::Photo},
    {"iamalazybastard.jpg", Shape::PanoramaAt4By3, Look::Photo},
    {"quorvelman.jpg", Shape::PanoramaAt4By3, Look::Photo},
    // Made by the text and grain generator; only the font's presence is checked here.
    {"font5.png", Shape::Any, Look::Photo},
    {"noise1.jpg", Shape::At4By3, Look::Photo},
    {"noise2.jpg", Shape::At4By3, Look::Photo},
    {"noise3.jpg", Shape::At4By3, Look::Photo},
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture as 32-bit RGBA, or null with the loader's reason in `why`.
SurfacePtr loadRgba(const std::string& name, std::string& why) {
    SurfacePtr loaded(IMG_Load(("resources/" + name).c_str()), SDL_FreeSurface);
    if (!loaded) {
        why = IMG_GetError();
        return SurfacePtr(nullptr, SDL_FreeSurface);
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(ContentPictures, EveryPictureDecodesWithTheShapeItIsDrawnAt) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        std::string why;
        const SurfacePtr s = loadRgba(c.name, why);
        ASSERT_TRUE(s) << "resources/" << c.name << ": " << why << " (run from the build directory)";
        const int w = s->w, h = s->h;
        switch (c.shape) {
            case Shape::Square: EXPECT_EQ(w, h); break;
            case Shape::TwiceAsWide: EXPECT_EQ(w, 2 * h); break;
            case Shape::TwiceAsTall: EXPECT_EQ(h, 2 * w); break;
            case Shape::PanoramaAt4By3: EXPECT_NEAR(h * kPanoramaWindow / w, 3.0 / 4.0, 0.002); break;
            case Shape::At4By3: EXPECT_EQ(3 * w, 4 * h); break;
            case Shape::Any: EXPECT_GE(w * h, 64 * 64); break;
        }
        if (c.shape == Shape::Square || c.shape == Shape::TwiceAsWide || c.shape == Shape::TwiceAsTall) {
            EXPECT_TRUE(isPowerOfTwo(w) && isPowerOfTwo(h)) << w << " x " << h;
        }
    }
}

TEST(ContentPictures, SpritesAreTransparentAroundTheirDrawing) {
    for (const PictureCase& c : kPictures) {
        if (c.look == Look::Photo) continue;
        SCOPED_TRACE(c.name);
        std::string why;
        const SurfacePtr s = loadRgba(c.name, why);
        ASSERT_TRUE(s) << why;
        EXPECT_EQ(alphaAt(s.get(), 0, 0), 0);
        EXPECT_EQ(alphaAt(s.get(), s->w - 1, 0), 0);
        int strongest = 0, solid = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                strongest = std::max<int>(strongest, alphaAt(s.get(), x, y));
                solid += alphaAt(s.get(), x, y) == 255;
            }
        EXPECT_GE(strongest, 200) << "something is drawn";
        if (c.look == Look::Drawing) {
            EXPECT_GT(solid, s->w * s->h / 8) << "a solid body";
        }
    }
}

// The rabbit pops up from below the picture: its body runs off the bottom edge.
TEST(ContentPictures, RabbitIsCutOffAtTheBottomEdge) {
    std::string why;
    const SurfacePtr s = loadRgba("rabbit.png", why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(alphaAt(s.get(), s->w / 2, s->h - 1), 255);
    EXPECT_EQ(alphaAt(s.get(), s->w / 2, 0), 0);
}

// Animation frames share a size and differ in their drawing.
TEST(ContentPictures, AnimationFramesDiffer) {
    const char* pairs[][2] = {{"rabbit.png", "rabbit_2.png"}, {"cow.png", "cow2.png"},
                              {"bird_1.png", "bird_2.png"},   {"bird_2.png", "bird_3.png"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]) + " / " + pair[1]);
        std::string why;
        const SurfacePtr a = loadRgba(pair[0], why), b = loadRgba(pair[1], why);
        ASSERT_TRUE(a && b) << why;
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        int differing = 0;
        for (int y = 0; y < a->h; ++y)
            differing += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                                     static_cast<Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0;
        EXPECT_GT(differing, a->h / 20) << "rows that differ";
    }
}

// The credits show the dusk picture's lower part, from v = 0.50097466 down to
// its bottom row, over the whole 4:3 screen: its sun must be round there. The
// disc is the only thing in that part as bright and as white (blue above 185:
// the sky's gold and the glow around the sun stay well below).
TEST(ContentPictures, DuskSunIsRoundOnScreen) {
    std::string why;
    const SurfacePtr s = loadRgba("iamalazybastard.jpg", why);
    ASSERT_TRUE(s) << why;
    const int shownFrom = static_cast<int>(std::ceil(0.50097466 * s->h));
    int left = s->w, right = -1, top = s->h, bottom = -1;
    for (int y = shownFrom; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            if (p[0] < 240 || p[1] < 225 || p[2] <= 185) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "no sun in the part shown";
    const double width = right - left + 1, height = bottom - top + 1;
    EXPECT_GT(width, 40) << "a disc, not a speck";
    // Screen pixels per picture pixel, for a 4:3 screen 4 units wide and 3 high.
    const double across = 4.0 / s->w, down = 3.0 / (s->h * (1.0 - 0.50097466));
    EXPECT_NEAR((height * down) / (width * across), 1.0, 0.05)
        << width << " x " << height << " picture pixels from row " << top;
}

}  // namespace
