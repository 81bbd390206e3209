// The reflection map on a real context: six faces of the picture, the
// reflection-map coordinate generation, and a non-square picture refused.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/brenvalis.h"
#include "gpu/env_cube_map.h"

using namespace KORVANE_BRENVALIS;

namespace {

class EnvCubeMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(64, 48, 32, false, false, false, false, 0);
    }
    void TearDown() override { brvShutDown(); }

    // A picture whose every texel differs, so a face read back shows where it came from.
    static std::vector<unsigned char> pattern(unsigned width, unsigned height) {
        std::vector<unsigned char> rgba(width * height * 4);
        for (unsigned t = 0; t < width * height; ++t) {
            rgba[t * 4 + 0] = static_cast<unsigned char>(t % width * 7);
            rgba[t * 4 + 1] = static_cast<unsigned char>(t / width * 5);
            rgba[t * 4 + 2] = static_cast<unsigned char>(t * 3);
            rgba[t * 4 + 3] = 255;
        }
        return rgba;
    }
};

TEST_F(EnvCubeMapTest, SixFacesOfTheSamePicture) {
    const std::vector<unsigned char> rgba = pattern(256, 256);
    const Texture source(0, 256, 256, rgba.data());
    EnvCubeMap map;
    ASSERT_TRUE(map.buildFromTexture(&source));
    EXPECT_EQ(map.size, 256u);
    ASSERT_NE(map.textureId, 0u);

    map.bind();
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(face, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(face, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, 256);
        EXPECT_EQ(height, 256);
        std::vector<unsigned char> readBack(256 * 256 * 4);
        glGetTexImage(face, 0, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        EXPECT_EQ(readBack, rgba) << "face " << face - GL_TEXTURE_CUBE_MAP_POSITIVE_X;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture the driver holds as a texture but not six times over as a cube
// map is an error naming it, found before its pixels are read back.
TEST_F(EnvCubeMapTest, APictureTooLargeForACubeMapIsAnErrorNamingIt) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    const unsigned side = static_cast<unsigned>(largest) + 1;
    const Texture source(0, side, side, nullptr);
    EnvCubeMap map;
    std::string failure;
    try {
        map.buildFromTexture(&source, "huge.jpg");
    } catch (const char* text) {
        failure = text;
    }
    const std::string size = std::to_string(side) + " x " + std::to_string(side);
    EXPECT_EQ(failure.rfind("huge.jpg: " + size + " pixels is larger than the graphics driver's largest reflection map", 0),
              0u)
        << failure;
    EXPECT_EQ(map.textureId, 0u);
}

// Within the largest side but more than the driver holds six times over (on
// Mesa's software renderer, 8192 x 8192 is): the message names a limit the
// picture passed, not the largest side it is within.
TEST_F(EnvCubeMapTest, APictureTooLargeForSixFacesNamesTheLimitItMet) {
    constexpr unsigned kSide = 8192;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    glTexImage2D(GL_PROXY_TEXTURE_CUBE_MAP_ARB, 0, GL_RGB, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint proxyWidth = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_CUBE_MAP_ARB, 0, GL_TEXTURE_WIDTH, &proxyWidth);
    if (largest < static_cast<GLint>(kSide) || proxyWidth != 0) GTEST_SKIP() << "this driver holds such a map";
    const Texture source(0, kSide, kSide, nullptr);
    EnvCubeMap map;
    std::string failure;
    try {
        map.buildFromTexture(&source, "huge.jpg");
    } catch (const char* text) {
        failure = text;
    }
    const std::string start =
        "huge.jpg: 8192 x 8192 pixels is more than the graphics driver can hold as a reflection map's six faces (";
    ASSERT_EQ(failure.rfind(start, 0), 0u) << failure;
    const unsigned named = std::stoul(failure.substr(start.size()));
    EXPECT_GT(named, 0u) << failure;
    EXPECT_LT(named, kSide) << failure;
    EXPECT_EQ(map.textureId, 0u);
}

TEST_F(EnvCubeMapTest, ReflectionMapGenerationIsSetOnTheActiveUnit) {
    const std::vector<unsigned char> rgba = pattern(16, 16);
    const Texture source(0, 16, 16, rgba.data());
    EnvCubeMap map;
    map.buildFromTexture(&source);
    for (GLenum coordinate : {GL_S, GL_T, GL_R}) {
        GLint mode = 0;
        glGetTexGeniv(coordinate, GL_TEXTURE_GEN_MODE, &mode);
        EXPECT_EQ(mode, GL_REFLECTION_MAP);
    }
}

TEST_F(EnvCubeMapTest, NonSquarePictureIsRefused) {
    const std::vector<unsigned char> rgba = pattern(64, 32);
    const Texture source(0, 64, 32, rgba.data());
    EnvCubeMap map;
    testing::internal::CaptureStderr();
    brvSetLogging(1);
    EXPECT_FALSE(map.buildFromTexture(&source, "wide.jpg"));
    brvSetLogging(0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(map.textureId, 0u);
    EXPECT_EQ(map.size, 0u);
    EXPECT_NE(log.find("wide.jpg is 64 x 32"), std::string::npos) << log;
}

}  // namespace
