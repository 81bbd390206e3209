// What a picture shows at the edges of its quad: a sprite drawn once across
// its quad shows nothing of its opposite edge there (a picture cut off at the
// bottom must not draw a line along its top), while the film grain, whose quad
// runs one whole picture on from anywhere inside it, wraps round.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "scenes/noise_overlay.h"
#include "scenes/sprite_quads.h"

using namespace KORVANE_BRENVALIS;

namespace {

using Rgba = std::array<unsigned char, 4>;
constexpr Rgba kClear{0, 0, 0, 0}, kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
constexpr int kPictureSize = 16;

class PictureEdges : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(800, 600, 32, false, false, false, false, 0);
        folder = std::filesystem::temp_directory_path() / ("quorvel_edges_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        dlViewport(0, 0, 800, 600);
        dlClearColor(0, 0, 0, 1);
        dlClear(GL_COLOR_BUFFER_BIT);
        dlDisable(DL_DEPTH_TEST);
        dlColor4f(1, 1, 1, 1);
    }
    void TearDown() override {
        brvShutDown();
        std::filesystem::remove_all(folder);
    }

    // Writes a picture into the resource folder.
    void writePicture(const char* name, const std::function<Rgba(int x, int y)>& texel) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureSize, kPictureSize, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        for (int y = 0; y < kPictureSize; ++y)
            for (int x = 0; x < kPictureSize; ++x) {
                const Rgba value = texel(x, y);
                std::copy(value.begin(), value.end(), static_cast<unsigned char*>(surface->pixels) + y * surface->pitch + x * 4);
            }
        ASSERT_EQ(IMG_SavePNG(surface, (folder / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    // The folder's pictures, uploaded as the show uploads its own.
    void uploadPictures() {
        brvReadDir(folder.c_str());
        brvUploadTextures();
    }

    static int redAt(int x, int y) {
        dlFlush();
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0];
    }

    std::filesystem::path folder;
};

struct Pixel {
    int x, y;
};

struct CutOffCase {
    const char* name;
    // Which texels of the picture are opaque red; the rest is transparent.
    bool (*opaque)(int x, int y);
    // A window pixel on the quad's edge that the opaque texels lie against.
    Pixel drawn;
    // The opposite edge of the quad: where it starts and the step along it.
    Pixel cleanFrom, cleanStep;
};

// The quad covers window pixels 100 to 299 both ways, y upwards; row 0 of a
// picture is its top, drawn at the quad's top edge.
const CutOffCase kCutOffCases[] = {
    {"cut_off_at_the_bottom.png", [](int, int y) { return y >= kPictureSize - 4; }, {200, 100}, {100, 299}, {1, 0}},
    {"cut_off_at_the_right.png", [](int x, int) { return x >= kPictureSize - 4; }, {299, 200}, {100, 100}, {0, 1}},
};

TEST_F(PictureEdges, ASpriteShowsNothingOfItsOppositeEdge) {
    for (const CutOffCase& c : kCutOffCases)
        writePicture(c.name, [&](int x, int y) { return c.opaque(x, y) ? kRed : kClear; });
    uploadPictures();
    for (const CutOffCase& c : kCutOffCases) {
        SCOPED_TRACE(c.name);
        dlClear(GL_COLOR_BUFFER_BIT);
        brvPerspective2D(800, 600);
        dlLoadIdentity();
        dlEnable(DL_BLEND);
        dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        dlEnable(DL_TEXTURE_2D);
        drawCornerQuad(100, 100, 200, 200, brvGetTexture(c.name)->getID());
        EXPECT_EQ(redAt(c.drawn.x, c.drawn.y), 255) << "the opaque edge is drawn";
        for (int i = 0; i < 200; ++i) {
            const int x = c.cleanFrom.x + i * c.cleanStep.x, y = c.cleanFrom.y + i * c.cleanStep.y;
            ASSERT_EQ(redAt(x, y), 0) << "at window pixel " << x << ", " << y;
        }
    }
}

// Left half white, right half black; the quad starts halfway across, so its
// right half shows the picture's left half again.
TEST_F(PictureEdges, TheGrainWrapsRound) {
    writePicture("grain.png", [](int x, int) { return x < kPictureSize / 2 ? kWhite : kBlack; });
    uploadPictures();
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture("grain.png")->getID()));
    dlDisable(DL_BLEND);
    NoiseOverlay overlay;
    overlay.drawNoiseQuad(false, false, 0.5f, 0.0f);
    EXPECT_EQ(redAt(200, 300), 0) << "the picture's right half";
    EXPECT_EQ(redAt(600, 300), 255) << "its left half, wrapped round";
}

}  // namespace
