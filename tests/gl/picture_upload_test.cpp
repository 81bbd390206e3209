// Pictures go from the decoder to the texture without copies of our own:
// rows padded by the decoder, RGB without alpha and paletted pictures must
// still arrive as the same RGBA texels, row 0 the picture's top.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/brenvalis.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Saves small PNG pictures of several pixel layouts to a temporary folder, lets the engine read
// and upload them, and compares the bytes of each texture with texels worked out here.
// writePicture and expectedTexels both take their values from channel and use the same palette
// index formula, so a change to one must be made in the other. The order is fixed: write the
// files, brvReadDir, brvUploadTextures, then brvGetTexture. The fixture opens the context and owns
// the folder for one test.
struct PictureCase {
    const char* name;
    Uint32 format;
    int width;
    int height;
};

// Channel values that tell every pixel apart.
unsigned char channel(int x, int y, int c) { return static_cast<unsigned char>(x * 37 + y * 71 + c * 13 + 5); }

// The RGBA texels a picture of the case must give.
std::vector<unsigned char> expectedTexels(const PictureCase& picture) {
    std::vector<unsigned char> texels;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (picture.format == SDL_PIXELFORMAT_INDEX8) {
                // In the 6 x 3 picture, pixel (1, 2) has index (1 + 12) % 4 = 1, which gives the
                // texel 42, 55, 68, 255.
                const int index = (x + y * picture.width) % 4;
                texels.insert(texels.end(), {channel(index, 0, 0), channel(index, 0, 1), channel(index, 0, 2), 255});
            } else {
                // An RGB24 file carries no alpha, so 255 must be filled in; for RGBA the fourth
                // channel value is expected unchanged, 44 at pixel (0, 0).
                const bool opaque = picture.format == SDL_PIXELFORMAT_RGB24;
                texels.insert(texels.end(),
                              {channel(x, y, 0), channel(x, y, 1), channel(x, y, 2), opaque ? static_cast<unsigned char>(255) : channel(x, y, 3)});
            }
        }
    return texels;
}

void writePicture(const PictureCase& picture, const std::filesystem::path& folder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 0, picture.format);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    const int bytesPerPixel = surface->format->BytesPerPixel;
    if (picture.format == SDL_PIXELFORMAT_INDEX8) {
        SDL_Color colours[4];
        for (int i = 0; i < 4; ++i) colours[i] = {channel(i, 0, 0), channel(i, 0, 1), channel(i, 0, 2), 255};
        SDL_SetPaletteColors(surface->format->palette, colours, 0, 4);
    }
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Step by pitch, not by width times bytes: in the 5-wide RGB picture row 1 starts at
            // byte 16, so pixel (2, 1) lies at 16 + 6 = 22.
            auto* pixel = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
            if (picture.format == SDL_PIXELFORMAT_INDEX8)
                pixel[0] = static_cast<unsigned char>((x + y * picture.width) % 4);
            else
                for (int c = 0; c < bytesPerPixel; ++c) pixel[c] = channel(x, y, c);
        }
    ASSERT_EQ(IMG_SavePNG(surface, (folder / picture.name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

class PictureUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
        // The process id keeps test programs running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("quorvel_pictures_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        brvShutDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(PictureUploadTest, EveryLayoutArrivesAsTheSameTexels) {
    const PictureCase cases[] = {
        {"rgb_padded_to_four.png", SDL_PIXELFORMAT_RGB24, 5, 3},  // 15-byte rows padded to 16
        {"rgb_padded_whole_pixels.png", SDL_PIXELFORMAT_RGB24, 7, 2},  // 21-byte rows padded to 24
        {"rgb_unpadded.png", SDL_PIXELFORMAT_RGB24, 4, 3},
        {"rgba.png", SDL_PIXELFORMAT_RGBA32, 3, 4},
        {"paletted.png", SDL_PIXELFORMAT_INDEX8, 6, 3},
    };
    for (const PictureCase& picture : cases) writePicture(picture, folder);
    brvReadDir(folder.c_str());
    brvUploadTextures();
    for (const PictureCase& picture : cases) {
        const Texture* texture = brvGetTexture(picture.name);
        // The sizes are asserted because the copy below trusts them: with a smaller texture it
        // would read past the end of the image data.
        ASSERT_EQ(texture->getWidth(), static_cast<unsigned>(picture.width)) << picture.name;
        ASSERT_EQ(texture->getHeight(), static_cast<unsigned>(picture.height)) << picture.name;
        const unsigned char* texels = texture->getImgData();
        // getImgData gives a bare pointer, so the length comes from the expected texels, 5 * 3 * 4
        // = 60 bytes for the first case.
        const std::vector<unsigned char> read(texels, texels + expectedTexels(picture).size());
        EXPECT_EQ(read, expectedTexels(picture)) << picture.name;
        EXPECT_EQ(texture->getImgData(), texels) << picture.name << ": read back once, then kept";
    }
}

// A picture that cannot be used stops nothing by itself: looking it up is
// the error, with its reason; if nothing does, it is a warning naming it.
// Hidden files are not pictures at all.
TEST_F(PictureUploadTest, AnUnusablePictureFailsOnlyWhenLookedUp) {
    writePicture({"used.png", SDL_PIXELFORMAT_RGBA32, 2, 2}, folder);
    std::ofstream(folder / "notes.png") << "not a picture";
    std::ofstream(folder / "._used.png") << "another system's leftover";
    brvReadDir(folder.c_str());
    brvUploadTextures();
    EXPECT_EQ(brvGetTexture("used.png")->getWidth(), 2u);
    // Returns the text thrown by the lookup, or an empty string if the lookup succeeds, which then
    // fails the prefix checks.
    const auto failureOf = [](const char* name) {
        try {
            brvGetTexture(name);
        } catch (const char* text) {
            return std::string(text);
        }
        return std::string();
    };
    // rfind from position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(failureOf("notes.png").rfind("notes.png: cannot decode the picture", 0), 0u) << failureOf("notes.png");
    EXPECT_EQ(failureOf("._used.png").rfind("._used.png: missing", 0), 0u) << failureOf("._used.png");

    // Only what brvInitEffects writes is captured, and the warning has to be the first thing in
    // it.
    testing::internal::CaptureStderr();
    brvInitEffects();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.rfind("Warning: notes.png: cannot decode the picture", 0), 0u) << warnings;
    EXPECT_EQ(warnings.find("._used.png"), std::string::npos) << warnings;
}

}  // namespace
