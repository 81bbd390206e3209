// The reflection map on a real context: six opaque faces of the picture, a
// picture too large named, and a non-square picture refused.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "draw/draw_layer.h"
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

    // The faces as the map's texture holds them: six cube-map faces, or on
    // OpenGL ES the one picture that stands for all six.
    static std::vector<GLenum> heldFaces(const EnvCubeMap& map) {
        if (map.heldAsOnePicture) return {GL_TEXTURE_2D};
        std::vector<GLenum> faces;
        for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
            faces.push_back(face);
        return faces;
    }

    // A face as the texture holds it, read through a framebuffer (OpenGL ES
    // reads no texture back directly).
    static std::vector<unsigned char> readFace(GLuint texture, GLenum face, unsigned side) {
        auto genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
        auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        auto attach = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
        auto deleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
        std::vector<unsigned char> rgba(side * side * 4);
        if (!genFramebuffers || !bindFramebuffer || !attach || !deleteFramebuffers) {
            ADD_FAILURE() << "no framebuffer entry points";
            return rgba;
        }
        GLuint framebuffer = 0;
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, face, texture, 0);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        bindFramebuffer(GL_FRAMEBUFFER, 0);
        deleteFramebuffers(1, &framebuffer);
        return rgba;
    }

    // A picture whose every texel differs, so a face read back shows where it came from.
    static std::vector<unsigned char> pattern(unsigned width, unsigned height) {
        std::vector<unsigned char> rgba(width * height * 4);
        for (unsigned t = 0; t < width * height; ++t) {
            // The byte wraps at 256, but 7 and 5 are odd, so in a picture of up to 256 x 256 red
            // still tells the columns apart and green the rows. Column 40 gives 280, stored as 24.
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

    dlFlush();
    EXPECT_EQ(map.heldAsOnePicture, dlHoldsCubeFacesAsOnePicture());
    for (GLenum face : heldFaces(map)) EXPECT_EQ(readFace(map.textureId, face, 256), rgba) << "face " << face;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The map is colour alone: a picture's own alpha, even none at all, reaches
// no face, so the chrome never turns see-through where the picture does.
TEST_F(EnvCubeMapTest, FacesAreOpaqueWhateverThePicturesAlpha) {
    std::vector<unsigned char> rgba = pattern(16, 16);
    std::vector<unsigned char> expected = rgba;
    for (size_t t = 0; t < rgba.size() / 4; ++t) rgba[t * 4 + 3] = static_cast<unsigned char>(t % 3 * 60);
    const Texture source(0, 16, 16, rgba.data());
    EnvCubeMap map;
    ASSERT_TRUE(map.buildFromTexture(&source));

    dlFlush();
    for (GLenum face : heldFaces(map)) EXPECT_EQ(readFace(map.textureId, face, 16), expected) << "face " << face;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture the driver holds as a texture but not six times over as a cube
// map is an error naming it, found before its pixels are read back.
TEST_F(EnvCubeMapTest, APictureTooLargeForACubeMapIsAnErrorNamingIt) {
    GLint largest = 0;
    glGetIntegerv(dlHoldsCubeFacesAsOnePicture() ? GL_MAX_TEXTURE_SIZE : GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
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
// Mesa's software renderer, 8192 x 8192 is): the picture is named and no
// half-made map is left.
TEST_F(EnvCubeMapTest, APictureTooLargeForSixFacesIsAnErrorNamingIt) {
    constexpr unsigned kSide = 8192;
    if (dlHoldsCubeFacesAsOnePicture()) GTEST_SKIP() << "on OpenGL ES the map holds the picture once";
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largest);
    if (largest < static_cast<GLint>(kSide)) GTEST_SKIP() << "this driver's largest side is below it";
    const Texture source(0, kSide, kSide, nullptr);
    EnvCubeMap map;
    std::string failure;
    try {
        map.buildFromTexture(&source, "huge.jpg");
    } catch (const char* text) {
        failure = text;
    }
    if (failure.empty() && map.textureId != 0) GTEST_SKIP() << "this driver holds such a map";
    EXPECT_EQ(failure,
              "huge.jpg: 8192 x 8192 pixels is more than the graphics driver can hold as a reflection map's six faces");
    EXPECT_EQ(map.textureId, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the driver's refusal is not left for others";
}

// What the map shows in one direction, drawn through the drawing layer: a
// quad over the whole window whose texture matrix turns every coordinate into
// that direction, read back at the window's centre.
std::array<unsigned char, 4> seenInDirection(const EnvCubeMap& map, float x, float y, float z) {
    dlViewport(0, 0, 64, 48);
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    const float toDirection[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, x, y, z, 1};
    dlMatrixMode(DL_TEXTURE);
    dlLoadMatrixf(toDirection);
    dlMatrixMode(DL_MODELVIEW);
    map.bind();
    dlEnable(DL_TEXTURE_CUBE_MAP);
    dlColor4f(1, 1, 1, 1);
    dlBegin(DL_QUADS);
        dlVertex2f(-1, -1);
        dlVertex2f(1, -1);
        dlVertex2f(1, 1);
        dlVertex2f(-1, 1);
    dlEnd();
    dlDisable(DL_TEXTURE_CUBE_MAP);
    dlFlush();
    std::array<unsigned char, 4> pixel{};
    glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

// Each face is filtered on its own and clamped to its edge, on every context:
// within half a texel of a face's edge the reflection is that face's edge
// texel, never blended with the neighbouring face's (OpenGL ES filters across
// faces unless the layer keeps them apart). The face and its texel follow
// OpenGL's table of cube-map faces: on +X, s = -z/x and t = -y/x; on -Z,
// s = -x/|z| and t = -y/|z|, each mapped from [-1, 1] onto the 4 texels.
TEST_F(EnvCubeMapTest, EachFaceIsFilteredApartUpToItsEdges) {
    const std::vector<unsigned char> rgba = pattern(4, 4);
    const Texture source(0, 4, 4, rgba.data());
    EnvCubeMap map;
    ASSERT_TRUE(map.buildFromTexture(&source));
    struct Case {
        const char* where;
        float x, y, z;
        int column, row;
    };
    const Case cases[] = {
        {"+X, inside", 1.0f, -0.25f, 0.25f, 1, 2},
        {"+X, at its edge with +Y", 1.0f, 0.999f, 0.25f, 1, 0},
        {"+X, at its corner with +Y and -Z", 1.0f, 0.999f, -0.999f, 3, 0},
        {"-Z, at its edge with +X", 0.999f, 0.25f, -1.0f, 0, 1},
        {"+Y, at its edge with -X", -0.999f, 1.0f, -0.25f, 0, 1},
    };
    for (const Case& c : cases) {
        const unsigned char* texel = &rgba[(c.row * 4 + c.column) * 4];
        const std::array<unsigned char, 4> expected = {texel[0], texel[1], texel[2], 255};
        EXPECT_EQ(seenInDirection(map, c.x, c.y, c.z), expected) << c.where;
    }
}

TEST_F(EnvCubeMapTest, NonSquarePictureIsRefused) {
    const std::vector<unsigned char> rgba = pattern(64, 32);
    const Texture source(0, 64, 32, rgba.data());
    EnvCubeMap map;
    testing::internal::CaptureStderr();
    // Logging is switched on only after the capture has begun, so the refusal lands in the
    // captured text, and off again before that text is collected.
    brvSetLogging(1);
    EXPECT_FALSE(map.buildFromTexture(&source, "wide.jpg"));
    brvSetLogging(0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(map.textureId, 0u);
    EXPECT_EQ(map.size, 0u);
    EXPECT_NE(log.find("wide.jpg is 64 x 32"), std::string::npos) << log;
}

}  // namespace
