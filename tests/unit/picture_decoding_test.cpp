// Pictures decoded on their own thread come back in the order asked, each
// failure naming its file, and stopping early frees what nobody took.
#include "engine/picture_decoding.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/brenvalis.h"

using namespace KORVANE_BRENVALIS;

namespace {

class PictureDecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("quorvel_decoding_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        brvReadDir(folder.string().c_str());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writePicture(const std::string& name, int width, int height) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(IMG_SavePNG(surface, (folder / name).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    void writeBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
};

TEST_F(PictureDecodingTest, ComesBackInOrderWithEachFailureNamed) {
    writePicture("a.png", 3, 2);
    writeBytes("b.png", "not a picture at all");
    writeBytes("c.png", "");
    writePicture("d.png", 5, 4);
    std::filesystem::create_directory(folder / "e.png");

    PictureDecoder decoder;
    decoder.start({"a.png", "b.png", "c.png", "d.png", "e.png"});
    ASSERT_EQ(decoder.count(), 5u);
    struct Expected {
        const char* name;
        int width, height;
        const char* failure;
    };
    const Expected expected[] = {
        {"a.png", 3, 2, ""},
        {"b.png", 0, 0, "b.png: cannot decode the picture"},
        {"c.png", 0, 0, "c.png: the file is empty"},
        {"d.png", 5, 4, ""},
        {"e.png", 0, 0, "e.png"},
    };
    // Taken out of order on purpose: each index waits for its own picture.
    for (size_t index : {3u, 0u, 1u, 2u, 4u}) {
        const Expected& want = expected[index];
        DecodedPicture picture = decoder.take(index);
        EXPECT_EQ(picture.name, want.name);
        if (want.width > 0) {
            ASSERT_NE(picture.surface, nullptr) << want.name << ": " << picture.failure;
            EXPECT_EQ(picture.surface->w, want.width) << want.name;
            EXPECT_EQ(picture.surface->h, want.height) << want.name;
            EXPECT_TRUE(picture.failure.empty()) << want.name;
        } else {
            EXPECT_EQ(picture.surface, nullptr) << want.name;
            EXPECT_NE(picture.failure.find(want.failure), std::string::npos) << picture.failure;
        }
        SDL_FreeSurface(picture.surface);
    }
}

// Forged and cut-short pictures are refused from their headers, before the
// decoder allocates what they claim (a terabyte here: the sanitized build
// would abort, the release build report "Out of memory"). A picture wider
// than every driver holds waits for the driver's limit, and is decoded
// when within it.
TEST_F(PictureDecodingTest, RefusesForgedAndCutShortPicturesBeforeDecoding) {
    std::string forged("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x0f\x42\x40\0\x0f\x42\x40\x08\x06\0\0\0", 29);
    forged.resize(74, '\0');
    writeBytes("forged.png", forged);
    writePicture("wide.png", 5000, 2);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(surface, (folder / "whole.jpg").string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const auto wholeSize = std::filesystem::file_size(folder / "whole.jpg");
    std::filesystem::copy_file(folder / "whole.jpg", folder / "cut.jpg");
    std::filesystem::resize_file(folder / "cut.jpg", wholeSize / 2);

    PictureDecoder decoder;
    decoder.start({"forged.png", "wide.png", "cut.jpg"});
    decoder.limitSides(8192);
    DecodedPicture forgedPicture = decoder.take(0);
    EXPECT_EQ(forgedPicture.surface, nullptr);
    EXPECT_EQ(forgedPicture.failure, "forged.png: its header claims 1000000 x 1000000 pixels, more than its 74 bytes can hold");
    DecodedPicture wide = decoder.take(1);
    ASSERT_NE(wide.surface, nullptr) << wide.failure;
    EXPECT_EQ(wide.surface->w, 5000);
    SDL_FreeSurface(wide.surface);
    DecodedPicture cut = decoder.take(2);
    EXPECT_EQ(cut.surface, nullptr);
    EXPECT_EQ(cut.failure, "cut.jpg: cannot decode the picture (the JPEG data is cut short before its end)");

    // Stopped before any driver was known, the waiting picture gives up.
    decoder.start({"wide.png"});
    decoder.stop();
    EXPECT_FALSE(decoder.started());
}

// The show may look for the resources directory again while the pictures
// decode (they begin while the setup dialog is open): every picture still
// comes from the directory that was in force when the decoding began. The
// wide picture holds the thread until the driver's limit is given, so the
// next one is read only after the directory changed.
TEST_F(PictureDecodingTest, KeepsTheDirectoryItBeganIn) {
    writePicture("a_wide.png", 5000, 1);
    writePicture("b.png", 3, 2);
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);

    PictureDecoder decoder;
    decoder.start({"a_wide.png", "b.png"});
    brvReadDir(elsewhere.string().c_str());
    decoder.limitSides(8192);
    for (size_t index = 0; index < 2; ++index) {
        DecodedPicture picture = decoder.take(index);
        EXPECT_NE(picture.surface, nullptr) << picture.failure;
        SDL_FreeSurface(picture.surface);
    }
}

// Shutting down in the middle of start-up: the thread is waited for and the
// pictures decoded so far are freed (the sanitizer build checks the memory).
TEST_F(PictureDecodingTest, StopsEarlyAndStartsAgain) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        writePicture(names.back(), 256, 256);
    }
    PictureDecoder decoder;
    decoder.start(names);
    SDL_FreeSurface(decoder.take(0).surface);
    decoder.stop();
    EXPECT_FALSE(decoder.started());

    decoder.start({names[5]});
    DecodedPicture picture = decoder.take(0);
    ASSERT_NE(picture.surface, nullptr) << picture.failure;
    EXPECT_EQ(picture.surface->w, 256);
    SDL_FreeSurface(picture.surface);
}

}  // namespace
