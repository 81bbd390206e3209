// The shader catalogue on a real context: every program builds cleanly, and
// the filters, drawn over a small textured quad and read back, compute what
// they promise.
#include <SDL2/SDL.h>

#include <cmath>
#include <functional>

#include "draw/draw_layer.h"
#include "gpu/gl_entry_points.h"
#include "gpu_test_context.h"

namespace {

// Function must be the pointer type of the named GL function, as nothing checks the cast. The
// context has to be current.
template <typename Function>
Function entryPoint(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Channels run from 0 to 255 but are held as int, so differences can go below zero. The defaulted
// comparison is exact and lets whole pixel vectors be compared at once.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// With this, a failed check prints the pixel as numbers.
std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// The tolerance applies to each channel by itself, and the whole pixel is printed with whichever
// channel fails.
void expectNear(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << actual;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << actual;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << actual;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << actual;
}

// A float texture, so inputs such as exactly 0.5 survive; nearest sampling.
GLuint makeTexture(int width, int height, const std::vector<float>& rgba) {
    // The calls below go to GL directly and change the texture binding, so what the layer still
    // holds is drawn first.
    dlFlush();
    GLuint texture = 0;
    glext::glGenTextures(1, &texture);
    glext::glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. GL's default minifying filter wants mipmaps, and with it the
    // texture would be incomplete and unusable for sampling.
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A filter that samples beyond the picture gets the nearest edge texel, not one from the
    // opposite side.
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glext::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glext::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, rgba.data());
    return texture;
}

// All 4 x 4 texels are equal, so a filter reads the same value wherever it samples, and its result
// depends on its weights alone.
GLuint makeFlatTexture(float r, float g, float b, float a) {
    std::vector<float> texels;
    for (int i = 0; i < 16; ++i) texels.insert(texels.end(), {r, g, b, a});
    return makeTexture(4, 4, texels);
}

// Sixteen texels of different colours, for telling positions apart.
GLuint makePatternTexture() {
    std::vector<float> texels;
    // Red alone tells the texels apart. Texel 5, in column 1 of row 1, gets red 5/15, green 10/15
    // and blue 1/3, which reads back as about 85, 170, 85.
    for (int i = 0; i < 16; ++i) texels.insert(texels.end(), {i / 15.0f, 1.0f - i / 15.0f, (i % 4) / 3.0f, 1.0f});
    return makeTexture(4, 4, texels);
}

// Unit 0 is made active again afterwards, so later calls that name no unit keep working on unit 0.
void bindToUnit(int unit, GLuint texture) {
    dlActiveTexture(unit);
    dlBindTexture(GL_TEXTURE_2D, texture);
    dlActiveTexture(0);
}

// Shared by the filter and point tests: initGpu runs before each test, so shaderHolder and
// fboHolder are ready in its body. Drawing goes to the 128 x 128 target and comes back as a vector
// of pixels, row by row.
class ShaderProgramsTest : public GpuContextTest {
protected:
    // Has to equal the edge of the target that bindTextureFBO128 binds, since readTarget and at()
    // compute sizes and positions from it.
    static constexpr int kSize = 128;

    void SetUp() override {
        GpuContextTest::SetUp();
        initGpu();
    }

    // Draws `program` (or the layer's texture copy, white times the texel,
    // for null) over the whole 128 x 128 target, coordinates 0..1 on units 0
    // to 2, and reads it back.
    std::vector<Rgba> drawFilter(ShaderProgram* program, const std::function<void()>& setUniforms = [] {}) {
        fboHolder.bindTextureFBO128(fboHolder.texture128a);
            // Transparent black, so a pixel the program does not reach reads back as four zeros.
            dlClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            setUnitSquareProjection();
            // Without blending the program's own colour and alpha land in the target unchanged,
            // which the expected alphas rely on.
            dlDisable(DL_BLEND);
            dlDisable(DL_DEPTH_TEST);
            dlEnable(DL_TEXTURE_2D);
            dlColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            if (program) {
                // GL sets uniforms in the program in use, so setUniforms may only run after this.
                program->use();
                setUniforms();
            }
            dlBegin(DL_QUADS);
                // Positions and coordinates are the same numbers, so target pixel x samples at (x
                // + 0.5) / 128. Pixel 64 samples at about 0.504, just right of the middle.
                for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
                    // A vertex takes the coordinates current when it is issued, so all three units
                    // are set before dlVertex2f.
                    for (int unit = 0; unit < 3; ++unit) dlMultiTexCoord2f(unit, x, y);
                    dlVertex2f(x, y);
                }
            dlEnd();
            shaderHolder.unuse();
            // Read while the target is still bound, as after unbindFBO glReadPixels would read the
            // window.
            std::vector<Rgba> pixels = readTarget();
        fboHolder.unbindFBO();
        return pixels;
    }

    // Maps 0..1 in x and y onto the whole viewport. It ends with the modelview matrix selected, so
    // later matrix calls leave the projection alone.
    static void setUnitSquareProjection() {
        dlMatrixMode(DL_PROJECTION);
        dlLoadIdentity();
        dlOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
        dlMatrixMode(DL_MODELVIEW);
        dlLoadIdentity();
    }

    static std::vector<Rgba> readTarget() {
        // glReadPixels bypasses the layer, so pending drawing has to reach the target first.
        dlFlush();
        std::vector<unsigned char> bytes(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<Rgba> pixels;
        // Four bytes make one pixel, so the 65536 bytes become 16384 entries, starting at the
        // bottom left as GL delivers them.
        for (size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }

    // Row 0 is the bottom one. Nothing checks the range, so x and y have to lie in 0 to kSize - 1.
    static Rgba at(const std::vector<Rgba>& pixels, int x, int y) { return pixels[y * kSize + x]; }
    static Rgba centre(const std::vector<Rgba>& pixels) { return at(pixels, kSize / 2, kSize / 2); }
};

// A member pointer, not a program pointer, because the table is built before any test has run
// initGpu. It is resolved against shaderHolder inside the test.
struct ProgramName {
    ShaderProgram* ShaderHolder::*member;
    const char* name;
};

// The names are compared character for character with the programs' own, so the dot in
// "shadowmap." and the second "displace" for displace3 belong to the expectation.
const ProgramName kCatalogue[] = {
    {&ShaderHolder::kristalli, "kristalli"},
    {&ShaderHolder::cubereflect, "cubereflect"},
    {&ShaderHolder::kappale, "kappale"},
    {&ShaderHolder::synkkatausta, "synkkatausta"},
    {&ShaderHolder::synkka, "synkka"},
    {&ShaderHolder::floor1, "floor1"},
    {&ShaderHolder::waterRefl2, "waterRefl2"},
    {&ShaderHolder::waterRefl, "waterRefl"},
    {&ShaderHolder::lightray, "lightray"},
    {&ShaderHolder::shadowmapTex, "shadowmap + tex"},
    {&ShaderHolder::shadowmap, "shadowmap."},
    {&ShaderHolder::envMapReflection, "env map reflection"},
    {&ShaderHolder::color, "color"},
    {&ShaderHolder::sindistort, "sindistort"},
    {&ShaderHolder::chrome, "chrome"},
    {&ShaderHolder::lightFade, "light+fade"},
    {&ShaderHolder::jytky, "jytky"},
    {&ShaderHolder::blurx, "blurx"},
    {&ShaderHolder::blury, "blury"},
    {&ShaderHolder::blur2x, "blur2x"},
    {&ShaderHolder::blur2y, "blur2y"},
    {&ShaderHolder::darken, "darken"},
    {&ShaderHolder::glowc, "glowc"},
    {&ShaderHolder::lap, "lap"},
    {&ShaderHolder::displace, "displace"},
    {&ShaderHolder::displace3, "displace"},
    {&ShaderHolder::invert, "invert"},
    {&ShaderHolder::blackwhite, "blackwhite"},
    {&ShaderHolder::lightpoint, "lightpoint"},
    {&ShaderHolder::lightambientpoint, "lightambientpoint"},
    {&ShaderHolder::gradientfade, "gradientfade"},
    {&ShaderHolder::depthoffield, "depthoffield"},
};

TEST_F(ShaderProgramsTest, AllProgramsBuildWithoutALogAndLeaveNoProgramActive) {
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().caption << ": " << boxes.front().text;
    // Starts at -1 so that a query which writes nothing cannot pass for "no program".
    GLint active = -1;
    glext::glGetIntegerv(GL_CURRENT_PROGRAM, &active);
    EXPECT_EQ(active, 0);
    const auto programParameter = entryPoint<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    for (const ProgramName& entry : kCatalogue) {
        const ShaderProgram* program = shaderHolder.*entry.member;
        SCOPED_TRACE(entry.name);
        // Ends the test here on a missing program, before the lines below dereference it.
        ASSERT_NE(program, nullptr);
        EXPECT_STREQ(program->name, entry.name);
        GLint linked = 0;
        programParameter(program->program, GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked);
    }
}

// Both refused calls log the same line, so it is expected twice, while the accepted glow_amount
// adds nothing. A refusal must not leave a GL error behind either.
TEST_F(ShaderProgramsTest, SettingAUniformTheProgramLacksIsLoggedAndRefused) {
    shaderHolder.glowc->use();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shaderHolder.glowc->setUniform1f("alpha", 1.0f));
    EXPECT_FALSE(shaderHolder.glowc->setUniform1i("alpha", 1));
    EXPECT_TRUE(shaderHolder.glowc->setUniform1f("glow_amount", 1.0f));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: can't find uniform variable alpha from glowc\n"
              "Error: can't find uniform variable alpha from glowc\n");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    shaderHolder.unuse();
}

// One flat picture on unit 0 (and a white one on unit 1) through one filter:
// the centre pixel, worked out from the filter's sums over flat input.
struct FlatFilterCase {
    const char* what;
    ShaderProgram* ShaderHolder::*member;
    // The colour of the flat picture, from 0 to 1, while the expected pixel is given from 0 to
    // 255.
    float r, g, b, a;
    std::function<void(ShaderProgram*)> setUniforms;
    Rgba expected;
};

TEST_F(ShaderProgramsTest, FiltersOverFlatPictures) {
    // Makes the setter for one blur direction. The name is captured by value because the outer
    // call has returned by the time the setter runs. The step of 1/128 is one target pixel.
    const auto blurAlong = [](const char* offset) {
        return [offset](ShaderProgram* blur) {
            blur->setUniform1i("tex", 0);
            blur->setUniform1f(offset, 1.0f / kSize);
            blur->setUniform1f("alpha", 1.0f);
        };
    };
    const auto threshold = [](ShaderProgram* blackwhite) {
        blackwhite->setUniform1i("tex", 0);
        blackwhite->setUniform1f("threshold", 0.5f);
    };
    // The expected values are the results times 255. Blurx and blury give 0.5 * 1.2 = 0.6, so 153;
    // blur2x and blur2y keep 0.5, so 128; darken gives 0.5 * 0.5 = 0.25, so 64. Glowc passes 0.2,
    // 0.4, 0.6 and 0.8 through as 51, 102, 153 and 204. For blackwhite the mean of 0.25, 0.5 and
    // 0.75 is exactly 0.5 and counts as white, while 0.74 in place of 0.75 gives about 0.497 and
    // black.
    const FlatFilterCase cases[] = {
        {"blurx brightens by a fifth", &ShaderHolder::blurx, 0.5f, 0.5f, 0.5f, 0.5f, blurAlong("xoff"),
         {153, 153, 153, 153}},
        {"blury brightens by a fifth", &ShaderHolder::blury, 0.5f, 0.5f, 0.5f, 0.5f, blurAlong("yoff"),
         {153, 153, 153, 153}},
        {"blur2x keeps the level, opaque", &ShaderHolder::blur2x, 0.5f, 0.5f, 0.5f, 0.5f, blurAlong("xoff"),
         {128, 128, 128, 255}},
        {"blur2y keeps the level, opaque", &ShaderHolder::blur2y, 0.5f, 0.5f, 0.5f, 0.5f, blurAlong("yoff"),
         {128, 128, 128, 255}},
        {"darken squares every component", &ShaderHolder::darken, 0.5f, 0.5f, 0.5f, 0.5f,
         [](ShaderProgram* darken) {
             darken->setUniform1i("tex", 0);
             darken->setUniform1f("alpha", 1.0f);
         },
         {64, 64, 64, 64}},
        {"glowc without glow returns its first texture", &ShaderHolder::glowc, 0.2f, 0.4f, 0.6f, 0.8f,
         [](ShaderProgram* glowc) {
             // A sampler uniform takes the number of a texture unit, not a texture name. These are
             // the two units that bindToUnit fills in the loop below.
             glowc->setUniform1i("texunit0", 0);
             glowc->setUniform1i("texunit1", 1);
             glowc->setUniform1f("glow_amount", 0.0f);
         },
         {51, 102, 153, 204}},
        {"lap finds no edge", &ShaderHolder::lap, 0.5f, 0.3f, 0.8f, 1.0f,
         [](ShaderProgram* lap) { lap->setUniform1i("tex", 0); }, {0, 0, 0, 0}},
        {"blackwhite: a grey at the threshold turns white", &ShaderHolder::blackwhite, 0.5f, 0.5f, 0.5f, 1.0f,
         threshold, {255, 255, 255, 255}},
        {"blackwhite: a mean at the threshold turns white", &ShaderHolder::blackwhite, 0.25f, 0.5f, 0.75f, 1.0f,
         threshold, {255, 255, 255, 255}},
        {"blackwhite: a mean just below turns black", &ShaderHolder::blackwhite, 0.25f, 0.5f, 0.74f, 1.0f,
         threshold, {0, 0, 0, 255}},
    };
    // Made once and bound again for each case. It differs from every flat picture, so glowc would
    // give itself away if the second texture leaked into its result.
    const GLuint white = makeFlatTexture(1.0f, 1.0f, 1.0f, 1.0f);
    for (const FlatFilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShaderProgram* filter = shaderHolder.*c.member;
        // drawFilter binds no textures of its own, so both units have to be filled before it runs.
        bindToUnit(0, makeFlatTexture(c.r, c.g, c.b, c.a));
        bindToUnit(1, white);
        // Capturing by reference is enough, since drawFilter calls the setter before it returns.
        const auto pixels = drawFilter(filter, [&] { c.setUniforms(filter); });
        expectNear(centre(pixels), c.expected, 2);
    }
}

TEST_F(ShaderProgramsTest, SindistortWithoutDistortionIsTheIdentityAndBlankPastAnEdge) {
    bindToUnit(0, makePatternTexture());
    // The same pattern through the layer's plain texture copy. The texture stays on unit 0 for the
    // sindistort draws that follow.
    const auto reference = drawFilter(nullptr);
    ShaderProgram* sindistort = shaderHolder.sindistort;
    auto distorted = [&](float yphase) {
        return drawFilter(sindistort, [&] {
            sindistort->setUniform1i("tex", 0);
            // Every other parameter is zero, so yphase alone can move the picture.
            for (const char* name : {"xfreq", "yfreq", "xphase", "xamp", "yamp"}) sindistort->setUniform1f(name, 0.0f);
            sindistort->setUniform1f("yphase", yphase);
        });
    };
    // Compares all 16384 pixels exactly, with no tolerance.
    EXPECT_EQ(distorted(0.0f), reference);

    // A yphase of 0.5 moves the picture by half its width, along x. Pixel 10 shows what the
    // reference has at 10 + 64 = 74, which is another texel column. Pixel 100 would need column
    // 164, past the last one at 127, so it comes out white with alpha 0.
    const auto shifted = distorted(0.5f);
    EXPECT_EQ(at(shifted, 10, 40), at(reference, 10 + kSize / 2, 40));
    EXPECT_EQ(at(shifted, 100, 40), (Rgba{255, 255, 255, 0}));
}

// A small square around one point, drawn with a program over a projection of
// the caller's, read back. The layer draws no points; the square's corners lie
// close enough to the point to be moved and lit as it would be.
class PointProgramsTest : public ShaderProgramsTest {
protected:
    // Unlike drawFilter this sets no projection: the caller has to load one first, and it is left
    // as it is. The modelview matrix is reset, so x, y and z are eye coordinates.
    std::vector<Rgba> drawAround(ShaderProgram* program, float x, float y, float z, float halfWidth,
                                 float halfHeight, const std::function<void()>& setUp) {
        fboHolder.bindTextureFBO128(fboHolder.texture128a);
            dlClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            dlDisable(DL_DEPTH_TEST);
            dlDisable(DL_BLEND);
            dlMatrixMode(DL_MODELVIEW);
            dlLoadIdentity();
            program->use();
            // Runs after use() so that uniforms reach this program, and before the vertices so
            // that they take the normal and colour it sets.
            setUp();
            dlBegin(DL_QUADS);
                dlVertex3f(x - halfWidth, y - halfHeight, z);
                dlVertex3f(x + halfWidth, y - halfHeight, z);
                dlVertex3f(x + halfWidth, y + halfHeight, z);
                dlVertex3f(x - halfWidth, y + halfHeight, z);
            dlEnd();
            shaderHolder.unuse();
            std::vector<Rgba> pixels = readTarget();
        fboHolder.unbindFBO();
        return pixels;
    }

    // Counts a pixel as drawn when its red is above the cleared 0, so a square drawn without any
    // red would go unnoticed.
    static std::vector<int> litColumns(const std::vector<Rgba>& pixels, int row) {
        std::vector<int> columns;
        for (int x = 0; x < kSize; ++x)
            if (at(pixels, x, row).r > 0) columns.push_back(x);
        return columns;
    }
};

TEST_F(PointProgramsTest, KappaleWithoutWobblePushesTheOriginAlongItsNormal) {
    // x from 0 to 0.5 across the 128 columns: about four thousandths per column.
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    // One row is 2/128, about 0.016, so the half height of 0.02 used below covers the rows around
    // the middle, row 64 among them.
    dlOrtho(0.0, 0.5, -1.0, 1.0, -1.0, 1.0);
    ShaderProgram* kappale = shaderHolder.kappale;
    const auto uniform3f = entryPoint<PFNGLUNIFORM3FPROC>("glUniform3f");
    // One column wide, a few rows high: the rows' heights move the push by
    // a fraction of a column.
    const auto pixels = drawAround(kappale, 0.0f, 0.0f, 0.0f, 0.5f / kSize / 2, 0.02f, [&] {
        kappale->setUniform1f("wobble", 0.0f);
        // glUniform3f writes to the program in use, which is kappale because drawAround has called
        // use() by now. The light direction equals the normal set next, which gives full light.
        uniform3f(kappale->uniformLocation("lightDir"), 1.0f, 0.0f, 0.0f);
        // The normal points along x, so the push shows up as a shift in columns.
        dlNormal3f(1.0f, 0.0f, 0.0f);
        dlColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    });
    // The cosine of 5 radians is about 0.284, so the push is about 0.163. Divided by the 0.5 wide
    // view and times 128 that is 41.8, so column 41 is expected, give or take one.
    const float push = 0.05f + 0.4f * std::cos(5.0f);
    const int expectedColumn = static_cast<int>(push / 0.5f * kSize);
    const std::vector<int> lit = litColumns(pixels, kSize / 2);
    // Has to stop the test on failure, because lit[0] is read next and would not exist in an empty
    // list.
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0], expectedColumn, 1);
    // Fully lit: the colour plus half of white.
    expectNear(at(pixels, lit[0], kSize / 2), {255, 255, 255, 255});
}

TEST_F(PointProgramsTest, LightambientpointAttenuatesWithTheDistanceToLightZero) {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlOrtho(-1.0, 1.0, -1.0, 1.0, -2.0, 2.0);
    // The three factors of GL's attenuation, 1 / (constant + linear * d + quadratic * d * d). At d
    // = 2 the rows below give 1, 1/4 and 1/2, and 0.8 times these is 204, 51 and 102 out of 255.
    struct Case {
        float constant, linear, quadratic;
        Rgba expected;
    };
    // The default material: ambient 0.2, no emission, specular or light 0
    // colours here, so the term is 0.2 times the attenuation; with the light
    // model's ambient at 20 the global ambient is 4, and red, green and blue
    // are 0.8 times the attenuation. Alpha stays saturated.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, {204, 204, 204, 255}},
        {0.0f, 0.0f, 1.0f, {51, 51, 51, 255}},
        {0.0f, 1.0f, 0.0f, {102, 102, 102, 255}},
    };
    // The last component of lightAt is 1, which makes it a position. With 0 it would be a
    // direction, and there would be no distance to attenuate by.
    const float none[] = {0.0f, 0.0f, 0.0f, 1.0f}, modelAmbient[] = {20.0f, 20.0f, 20.0f, 1.0f},
                lightAt[] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.constant << " " << c.linear << " " << c.quadratic);
        // At z = -1 the square lies inside the projection's depth range of -2 to 2, straight below
        // the light at z = 1.
        const auto pixels = drawAround(shaderHolder.lightambientpoint, 0.0f, 0.0f, -1.0f, 0.05f, 0.05f, [&] {
            // The light sits at a distance of 2 from the point, in eye space.
            dlLight0(none, none, lightAt);
            dlLight0Attenuation(c.constant, c.linear, c.quadratic);
            dlLightModelAmbient(modelAmbient);
            // The normal points from the square towards the light.
            dlNormal3f(0.0f, 0.0f, 1.0f);
        });
        // The centre pixel lies about 0.008 from the origin, well inside the half width of 0.05.
        expectNear(at(pixels, kSize / 2, kSize / 2), c.expected);
    }
}

TEST_F(ShaderProgramsTest, DeinitReleasesEveryProgramOnce) {
    // The name is read now, as blurx must not be relied on once deinit has run.
    const GLuint blurProgram = shaderHolder.blurx->program;
    testing::internal::CaptureStderr();
    shaderHolder.deinit();
    // The second call has to find nothing left to release: the log below holds the line once, not
    // twice.
    shaderHolder.deinit();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ShaderHolder::deinit() : Shaders released\n");
    // GL puts off deleting a program that is in use and glIsProgram would still be true for it, so
    // this check also needs no program to be active.
    EXPECT_FALSE(entryPoint<PFNGLISPROGRAMPROC>("glIsProgram")(blurProgram));
}

// A plain TEST without the fixture, so no context is set up here and deinit has to return without
// needing one.
TEST(ShaderHolderWithoutInit, DeinitDoesNothingAndLogsNothing) {
    // Logging is set to 1 so that the silence checked below comes from deinit itself.
    KORVANE_BRENVALIS::brvSetLogging(1);
    ShaderHolder neverSetUp;
    testing::internal::CaptureStderr();
    neverSetUp.deinit();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
