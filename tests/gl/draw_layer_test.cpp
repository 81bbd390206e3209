// The drawing layer against the driver's own fixed-function pipeline: each
// state the layer stands for draws a small scene once through OpenGL 1.x and
// once through the layer, and the two pictures are compared pixel by pixel.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "draw/draw_layer.h"
#include "draw/driver_table.h"
#include "engine/brenvalis.h"
#include "tests/support/sent_vertices.h"

using namespace KORVANE_BRENVALIS;

namespace {

// The 4 : 3 shape matches the frustums below, 0.1 to 0.075, so nothing is stretched. One picture
// is 96 x 72 = 6912 pixels, the number behind the shares and pixel counts the tests check.
constexpr int kWidth = 96, kHeight = 72;

using Picture = std::vector<unsigned char>;

// Each test gets a fresh context, but the two pictures within a test share it. Whatever state one
// spelling leaves switched on is still there for the other, so the drawing functions switch off
// what they enabled or leave that to the test.
class DrawLayerAgainstFixedFunction : public ::testing::Test {
protected:
    void SetUp() override {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        dlViewport(0, 0, kWidth, kHeight);
    }
    // The texture goes first, while the context it belongs to still exists. Zero means the test
    // made none.
    void TearDown() override {
        if (texture) glDeleteTextures(1, &texture);
        brvShutDown();
    }

    // The layer leaves its program and vertex array bound after a draw;
    // immediate mode draws with neither.
    static Picture fixedFunctionPictureOf(const std::function<void()>& draw) {
        // Needed before every fixed-function picture, not just the first: in a loop over several
        // cases the layer's draw of the previous case has left its program bound, and a bound
        // program replaces the fixed-function stages.
        dlgl.UseProgram(0);
        dlgl.BindVertexArray(0);
        return pictureOf(draw);
    }

    // Clears, draws and reads the whole picture back as RGBA bytes, 27648 of them, bottom row
    // first. Both spellings go through here, so they start from the same background; an empty
    // `draw` returns that background alone, which the tests use as a yardstick.
    static Picture pictureOf(const std::function<void()>& draw) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        // Depth is cleared too: the blob is drawn twice with the depth test on, and depths left by
        // the first picture would reject pixels of the second.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        // Sends on whatever the layer still holds back, which would otherwise be missing from the
        // pixels read below. It has to come before glFinish, which waits only for commands already
        // issued.
        dlFlush();
        glFinish();
        Picture pixels(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The share of pixels whose channels all lie within `tolerance` of the other's.
    static double shareWithin(const Picture& a, const Picture& b, int tolerance) {
        // Both pictures must be the same size and not empty, as `b` is indexed by the size of `a`
        // and the count is divided by it. The bytes are promoted to int before subtracting, so the
        // difference can go negative. With a tolerance of 2, 100 against 102 is close and 100
        // against 103 is not; one channel outside it rejects the pixel.
        int close = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            bool near = true;
            for (int c = 0; c < 4; ++c) near = near && std::abs(a[i + c] - b[i + c]) <= tolerance;
            close += near;
        }
        return static_cast<double>(close) / (a.size() / 4);
    }

    static int differentPixels(const Picture& a, const Picture& b) {
        // Turns the share back into a count. One differing pixel gives 1 - 6911/6912, which times
        // 6912 is 1 only up to rounding; truncating instead could report 0 and hide it.
        return static_cast<int>(std::lround((1.0 - shareWithin(a, b, 0)) * kWidth * kHeight));
    }

    // A 4 x 4 checker of strong colours, linearly filtered, so that any shift
    // of the texture coordinates or of the filter changes pixels.
    void makeCheckerTexture() {
        unsigned char texels[4 * 4 * 4];
        for (int i = 0; i < 16; ++i) {
            // Column plus row decides the colour: texels 1 and 4 are odd, texels 0 and 5 even.
            // Green climbs by 15 per texel, 0 to 225, so no two texels are equal and a flipped or
            // turned texture shows as well.
            const bool odd = ((i % 4) + (i / 4)) % 2;
            texels[i * 4 + 0] = odd ? 250 : 20;
            texels[i * 4 + 1] = static_cast<unsigned char>(i * 15);
            texels[i * 4 + 2] = odd ? 40 : 230;
            texels[i * 4 + 3] = 255;
        }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // The default minifying filter wants mipmaps. With level 0 alone the texture would be
        // incomplete and would not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Keeps linear filtering at the border from mixing in texels of the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Holds the checker or the cube map, whichever the test made; TearDown deletes either.
    GLuint texture = 0;
};

// ---- The same scene, spelled twice ----------------------------------------

void fixedFunctionGradientShapes() {
    // One unit is one pixel here. Each corner of the quad has its own colour, so the blend inside
    // depends on which diagonal splits it into triangles, and the layer must split it as the
    // driver does.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The rotation, given last, acts on the vertices first: the quad turns about its own origin
    // and is then moved to the middle of the picture, (48, 36).
    glTranslatef(48.0f, 36.0f, 0.0f);
    glRotatef(23.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f); glVertex2f(-30.0f, -20.0f);
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f); glVertex2f(25.0f, -22.0f);
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f); glVertex2f(28.0f, 18.0f);
        glColor4f(1.0f, 1.0f, 0.3f, 1.0f); glVertex2f(-26.0f, 24.0f);
    glEnd();
    // The strip is placed in plain window pixels. Its five vertices make three triangles, each
    // sharing two vertices with the one before.
    glLoadIdentity();
    glBegin(GL_TRIANGLE_STRIP);
        glColor3f(0.9f, 0.5f, 0.1f); glVertex2f(2.0f, 2.0f);
        glColor3f(0.1f, 0.9f, 0.5f); glVertex2f(2.0f, 20.0f);
        glColor3f(0.5f, 0.1f, 0.9f); glVertex2f(17.0f, 4.0f);
        glColor3f(0.9f, 0.9f, 0.9f); glVertex2f(19.0f, 22.0f);
        glColor3f(0.2f, 0.2f, 0.2f); glVertex2f(33.0f, 3.0f);
    glEnd();
}

// Must stay call for call the same as fixedFunctionGradientShapes. The discarding test draws it
// too and relies on the matrices it leaves: this projection and an identity modelview.
void layerGradientShapes() {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlTranslatef(48.0f, 36.0f, 0.0f);
    dlRotatef(23.0f, 0.0f, 0.0f, 1.0f);
    dlBegin(DL_QUADS);
        dlColor4f(1.0f, 0.0f, 0.0f, 1.0f); dlVertex2f(-30.0f, -20.0f);
        dlColor4f(0.0f, 1.0f, 0.0f, 1.0f); dlVertex2f(25.0f, -22.0f);
        dlColor4f(0.0f, 0.0f, 1.0f, 1.0f); dlVertex2f(28.0f, 18.0f);
        dlColor4f(1.0f, 1.0f, 0.3f, 1.0f); dlVertex2f(-26.0f, 24.0f);
    dlEnd();
    dlLoadIdentity();
    dlBegin(DL_TRIANGLE_STRIP);
        dlColor3f(0.9f, 0.5f, 0.1f); dlVertex2f(2.0f, 2.0f);
        dlColor3f(0.1f, 0.9f, 0.5f); dlVertex2f(2.0f, 20.0f);
        dlColor3f(0.5f, 0.1f, 0.9f); dlVertex2f(17.0f, 4.0f);
        dlColor3f(0.9f, 0.9f, 0.9f); dlVertex2f(19.0f, 22.0f);
        dlColor3f(0.2f, 0.2f, 0.2f); dlVertex2f(33.0f, 3.0f);
    dlEnd();
}

// A textured quad in perspective, turned on a slant: perspective-correct
// texture coordinates and colours, the filter, the modulation.
void fixedFunctionTexturedQuad(bool blended) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At the quad's distance of 3 the view reaches 3 units to either side and 2.25 up and down, so
    // the quad of half-width 1 stays in sight however it is turned.
    glFrustum(-0.1, 0.1, -0.075, 0.075, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -3.0f);
    glRotatef(50.0f, 0.3f, 1.0f, 0.2f);
    glEnable(GL_TEXTURE_2D);
    // The texel is multiplied by the vertex colour. The layer's spelling has no matching call, so
    // this line states what its texturing is held to.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBegin(GL_QUADS);
        glColor4f(1.0f, 0.8f, 0.6f, 0.7f); glTexCoord2f(0.0f, 0.0f); glVertex3f(-1.0f, -1.0f, 0.0f);
        glColor4f(0.6f, 1.0f, 0.8f, 0.4f); glTexCoord2f(1.0f, 0.0f); glVertex3f(1.0f, -1.0f, 0.0f);
        glColor4f(0.8f, 0.6f, 1.0f, 0.9f); glTexCoord2f(1.0f, 1.0f); glVertex3f(1.0f, 1.0f, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 0.2f); glTexCoord2f(0.0f, 1.0f); glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// Binds no texture itself: the caller must have bound one through the layer.
void layerTexturedQuad(bool blended) {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlFrustum(-0.1, 0.1, -0.075, 0.075, 0.1, 100.0);
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlTranslatef(0.0f, 0.0f, -3.0f);
    dlRotatef(50.0f, 0.3f, 1.0f, 0.2f);
    dlEnable(DL_TEXTURE_2D);
    if (blended) {
        dlEnable(DL_BLEND);
        dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    dlBegin(DL_QUADS);
        dlColor4f(1.0f, 0.8f, 0.6f, 0.7f); dlTexCoord2f(0.0f, 0.0f); dlVertex3f(-1.0f, -1.0f, 0.0f);
        dlColor4f(0.6f, 1.0f, 0.8f, 0.4f); dlTexCoord2f(1.0f, 0.0f); dlVertex3f(1.0f, -1.0f, 0.0f);
        dlColor4f(0.8f, 0.6f, 1.0f, 0.9f); dlTexCoord2f(1.0f, 1.0f); dlVertex3f(1.0f, 1.0f, 0.0f);
        dlColor4f(1.0f, 1.0f, 1.0f, 0.2f); dlTexCoord2f(0.0f, 1.0f); dlVertex3f(-1.0f, 1.0f, 0.0f);
    dlEnd();
    dlDisable(DL_TEXTURE_2D);
    dlDisable(DL_BLEND);
}

TEST_F(DrawLayerAgainstFixedFunction, PlainColourQuadsAndStripsMatchToTheBit) {
    const Picture expected = fixedFunctionPictureOf(fixedFunctionGradientShapes);
    const Picture drawn = pictureOf(layerGradientShapes);
    EXPECT_EQ(differentPixels(expected, drawn), 0);
    // Two empty pictures would match as well. The quad alone covers about 2300 of the 6912 pixels,
    // a third, so a scene that is really drawn stays well under the limit.
    EXPECT_LT(shareWithin(expected, pictureOf([] {}), 0), 0.9) << "the scene must cover a good part of the picture";
}

TEST_F(DrawLayerAgainstFixedFunction, TextureModulateWithAndWithoutBlendingMatchesToTheBit) {
    makeCheckerTexture();
    for (bool blended : {false, true}) {
        SCOPED_TRACE(blended ? "blended" : "opaque");
        const Picture expected = fixedFunctionPictureOf([&] { fixedFunctionTexturedQuad(blended); });
        // The fixed-function side uses the binding makeCheckerTexture left; the layer is given the
        // same texture through its own call.
        dlBindTexture(GL_TEXTURE_2D, texture);
        const Picture drawn = pictureOf([&] { layerTexturedQuad(blended); });
        EXPECT_EQ(differentPixels(expected, drawn), 0);
    }
}


// Wide smooth lines at several slopes, as the opening's grid cube draws them.
template <typename Calls>
void smoothLines(Calls calls) {
    // The state the lines need is set here along with the matrices, and end() takes it back. One
    // template feeds both spellings, so their geometry cannot drift apart.
    calls.projection();
    calls.begin();
    for (int i = 0; i < 7; ++i) {
        // Seven spokes from 0.1 to 2.5 radians, 0.4 apart, each running from radius 8 to 34 about
        // the centre. The end at 34 plus half the line's width of 4 makes 36, which just fits half
        // the picture's height.
        const float angle = 0.4f * i + 0.1f;
        calls.vertex(48.0f + 8.0f * std::cos(angle), 36.0f + 8.0f * std::sin(angle));
        calls.vertex(48.0f + 34.0f * std::cos(angle), 36.0f + 34.0f * std::sin(angle));
    }
    calls.end();
}

struct FixedFunctionLineCalls {
    void projection() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Smoothing multiplies a fragment's alpha by how much of the pixel the line covers, so
        // without blending the soft rims would not show.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.5f, 0.5f, 0.9f, 0.8f);
        glLineWidth(4.0f);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_LINE_SMOOTH);
    }
    void begin() { glBegin(GL_LINES); }
    void vertex(float x, float y) { glVertex2f(x, y); }
    void end() {
        // The state may change only after glEnd, since these calls are errors inside a primitive.
        // The width goes back to the default of 1.
        glEnd();
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
        glLineWidth(1.0f);
    }
};

// The same steps through the layer, apart from the smoothing hint, which has no counterpart here.
struct LayerLineCalls {
    void projection() {
        dlMatrixMode(DL_PROJECTION);
        dlLoadIdentity();
        dlOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
        dlMatrixMode(DL_MODELVIEW);
        dlLoadIdentity();
        dlEnable(DL_BLEND);
        dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        dlColor4f(0.5f, 0.5f, 0.9f, 0.8f);
        dlLineWidth(4.0f);
        dlEnable(DL_LINE_SMOOTH);
    }
    void begin() { dlBegin(DL_LINES); }
    void vertex(float x, float y) { dlVertex2f(x, y); }
    void end() {
        dlEnd();
        dlDisable(DL_LINE_SMOOTH);
        dlDisable(DL_BLEND);
        dlLineWidth(1.0f);
    }
};

// The sum of a channel's distance from the background over the picture: how
// much ink the lines put down.
long inkOf(const Picture& picture, const Picture& background) {
    // Sums the red bytes alone. A fully covered pixel ends at 0.8 x 0.5 + 0.2 x 0.1 = 0.42, about
    // 107 against a background of about 26, so it adds some 81; a pixel on the rim adds less.
    long ink = 0;
    for (size_t i = 0; i < picture.size(); i += 4) ink += std::abs(picture[i] - background[i]);
    return ink;
}

TEST_F(DrawLayerAgainstFixedFunction, WideSmoothLinesCoverWhatTheDriversCoverWithinAPixelsEdge) {
    const Picture background = pictureOf([] {});
    const Picture expected = fixedFunctionPictureOf([] { smoothLines(FixedFunctionLineCalls{}); });
    const Picture drawn = pictureOf([] { smoothLines(LayerLineCalls{}); });
    // Another driver's coverage rule may differ at the rims by a step or two;
    // a coverage that falls off the wrong way (squared, say) moves 5 % of
    // the pixels and the ink by a tenth.
    ASSERT_LT(shareWithin(background, drawn, 0), 0.95) << "the lines must be drawn";
    // Up to 69 pixels, one in a hundred, may be further off than two steps.
    EXPECT_GE(shareWithin(expected, drawn, 2), 0.99);
    // Catches a small bias that is the same everywhere, which the tolerance per pixel could let
    // through. If the driver drew no lines, the division by zero gives no finite number near 1 and
    // the check fails.
    const double inkRatio = static_cast<double>(inkOf(drawn, background)) / inkOf(expected, background);
    EXPECT_NEAR(inkRatio, 1.0, 0.02);
}

// ---- The blob: light 0 per vertex, reflection texgen into a cube map ------

// A sphere of radius 1 whose normals are three times too long, which only
// renormalising after the modelview corrects.
template <typename Emit>
void sphere(Emit emit) {
    // 12 x 18 patches of two triangles make 1296 vertices. At the poles the corners of a patch
    // fall together, so one of its triangles has practically no area and draws nothing.
    constexpr int kRings = 12, kSegments = 18;
    auto point = [](int ring, int segment, float* p) {
        // Ring 0 is the top pole and ring 12 the bottom one. Segment 18 lands on segment 0 again
        // up to rounding, which closes the sphere without a special case.
        const float theta = 3.141592f * ring / kRings, phi = 2.0f * 3.141592f * segment / kSegments;
        p[0] = std::sin(theta) * std::cos(phi);
        p[1] = std::cos(theta);
        p[2] = std::sin(theta) * std::sin(phi);
    };
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            float a[3], b[3], c[3], d[3];
            point(ring, segment, a);
            point(ring + 1, segment, b);
            point(ring + 1, segment + 1, c);
            point(ring, segment + 1, d);
            // Both triangles of a patch run round in the same direction. Turning one about would
            // change which of them face culling drops.
            for (const float* p : {a, b, c, a, c, d}) emit(p);
        }
}

const float kModelAmbient[4] = {0.3f, 0.25f, 0.2f, 1.0f};
const float kLightAmbient[4] = {0.2f, 0.2f, 0.3f, 1.0f};
const float kLightDiffuse[4] = {0.9f, 0.8f, 0.7f, 1.0f};
// The last component, 0, makes this a direction and not a place. Its length is about 1.28, so it
// must be normalised before use.
const float kLightDirection[4] = {0.4f, 0.7f, 1.0f, 0.0f};

// Takes the rotate and translate calls of either spelling, so both see the same view. The sphere
// turns about its centre, then moves 1.7 away; its nearest point, at 0.7, stays beyond the near
// plane at 0.1.
void viewOfTheSphere(const std::function<void(float, float, float, float)>& rotate,
                     const std::function<void(float, float, float)>& translate) {
    translate(0.0f, 0.0f, -1.7f);
    rotate(37.0f, 0.4f, 0.7f, 0.2f);
}

// Stored column by column: a turn about the y axis with cosine 0.8 and sine 0.6, about 37 degrees.
// Leaving out the texture matrix would visibly shift the reflection.
const float kTextureTurn[16] = {0.8f, 0.0f, -0.6f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                0.6f, 0.0f, 0.8f,  0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

void fixedFunctionBlob(GLuint cubeMap) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.075, 0.075, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kModelAmbient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
    // OpenGL transforms the light by the modelview in force at this call. It is still the
    // identity, so the light stays fixed to the viewer; set after viewOfTheSphere, it would turn
    // with the sphere.
    glLightfv(GL_LIGHT0, GL_POSITION, kLightDirection);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    viewOfTheSphere(glRotatef, glTranslatef);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
    for (GLenum coordinate : {GL_S, GL_T, GL_R}) glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glEnable(GL_TEXTURE_CUBE_MAP);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(kTextureTurn);
    glMatrixMode(GL_MODELVIEW);
    glBegin(GL_TRIANGLES);
        sphere([](const float* p) {
            glNormal3f(3.0f * p[0], 3.0f * p[1], 3.0f * p[2]);
            glVertex3fv(p);
        });
    glEnd();
    // Puts the texture matrix back, or later textured draws would be turned too, and returns to
    // the modelview, which the other matrix calls expect.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    for (GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                              GL_TEXTURE_CUBE_MAP, GL_NORMALIZE, GL_DEPTH_TEST, GL_CULL_FACE})
        glDisable(capability);
}

// Keeps the order of fixedFunctionBlob, above all the light before the view. One capability stands
// for the three texgen switches, and light 0 needs no switch besides DL_LIGHTING.
void layerBlob(GLuint cubeMap) {
    dlMatrixMode(DL_PROJECTION);
    dlLoadIdentity();
    dlFrustum(-0.1, 0.1, -0.075, 0.075, 0.1, 100.0);
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlLightModelAmbient(kModelAmbient);
    dlLightModelLocalViewer(true);
    dlLight0(kLightAmbient, kLightDiffuse, kLightDirection);
    dlEnable(DL_LIGHTING);
    viewOfTheSphere(dlRotatef, dlTranslatef);
    dlBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
    dlEnable(DL_REFLECTION_TEXGEN);
    dlEnable(DL_TEXTURE_CUBE_MAP);
    dlEnable(DL_NORMALIZE);
    dlEnable(DL_DEPTH_TEST);
    dlEnable(DL_CULL_FACE);
    dlMatrixMode(DL_TEXTURE);
    dlLoadMatrixf(kTextureTurn);
    dlMatrixMode(DL_MODELVIEW);
    dlBegin(DL_TRIANGLES);
        sphere([](const float* p) {
            dlNormal3f(3.0f * p[0], 3.0f * p[1], 3.0f * p[2]);
            dlVertex3fv(p);
        });
    dlEnd();
    dlMatrixMode(DL_TEXTURE);
    dlLoadIdentity();
    dlMatrixMode(DL_MODELVIEW);
    for (DlCapability capability : {DL_LIGHTING, DL_REFLECTION_TEXGEN, DL_TEXTURE_CUBE_MAP, DL_NORMALIZE,
                                    DL_DEPTH_TEST, DL_CULL_FACE})
        dlDisable(capability);
}

// Six faces of one picture with a colour ramp, as the opening's map is.
GLuint makeCubeMap() {
    unsigned char texels[16 * 16 * 4];
    for (int i = 0; i < 16 * 16; ++i) {
        // Red rises along a row and green from row to row, 0 to 240 in steps of 16, while blue
        // falls from 255 to 135; all fit a byte. A shifted or mirrored lookup therefore changes
        // the colour.
        texels[i * 4 + 0] = static_cast<unsigned char>((i % 16) * 16);
        texels[i * 4 + 1] = static_cast<unsigned char>((i / 16) * 16);
        texels[i * 4 + 2] = static_cast<unsigned char>(255 - (i % 16) * 8);
        texels[i * 4 + 3] = 255;
    }
    GLuint cubeMap = 0;
    glGenTextures(1, &cubeMap);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
    // The six face targets have consecutive values, so adding 0 to 5 reaches each one. All need
    // the same size and format for the cube map to be complete.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGB, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return cubeMap;
}

TEST_F(DrawLayerAgainstFixedFunction, TheBlobsLitReflectionMatchesWithinTwoSteps) {
    // Handing the map to the fixture's member gets it deleted in TearDown.
    texture = makeCubeMap();
    const Picture background = pictureOf([] {});
    const Picture expected = fixedFunctionPictureOf([this] { fixedFunctionBlob(texture); });
    const Picture drawn = pictureOf([this] { layerBlob(texture); });
    // Seen from 1.7 away, the sphere covers about 55 % of the picture, leaving some 45 % as
    // background.
    ASSERT_LT(shareWithin(background, expected, 0), 0.6) << "the sphere must fill a good part of the picture";
    EXPECT_GE(shareWithin(expected, drawn, 2), 0.99);
}

// ---- Stepping without drawing ---------------------------------------------

TEST_F(DrawLayerAgainstFixedFunction, WhileDiscardingNothingIsDrawnButTheMatricesMove) {
    const Picture background = pictureOf([] {});
    const Picture discarded = pictureOf([] {
        // The white clear would change every pixel, and the shapes about a third of them, if
        // either got through. Discarding ends before pictureOf flushes and reads back.
        dlSetDiscarding(true);
        layerGradientShapes();
        dlClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        dlClear(GL_COLOR_BUFFER_BIT);
        dlSetDiscarding(false);
        dlClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    });
    EXPECT_EQ(differentPixels(background, discarded), 0);
    float modelView[16];
    dlGetMatrix(DL_MODELVIEW, modelView);
    // Had the last dlLoadIdentity been dropped but not the rotation, this would be cos 23 degrees,
    // about 0.92. An identity could also mean that no matrix call took effect, so the projection
    // is checked too: 2/96, not 1.
    EXPECT_EQ(modelView[0], 1.0f) << "the strip's identity modelview is kept";
    float projection[16];
    dlGetMatrix(DL_PROJECTION, projection);
    EXPECT_FLOAT_EQ(projection[0], 2.0f / kWidth);
}

// What a discarded frame leaves behind is what a drawn one leaves: the
// current colour and texture coordinates, which client arrays set vertex by
// vertex, are the last vertex's, and the next vertex drawn carries them.
TEST_F(DrawLayerAgainstFixedFunction, WhileDiscardingClientArraysStillLeaveTheLastVertexsColour) {
    const float positions[] = {0, 0, 1, 0, 1, 1, 0, 1};
    // The last vertex's colour and texture coordinates are binary fractions, held exactly in a
    // float, so they can be compared for equality below.
    const float colours[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                             0.9f, 0.8f, 0.7f, 0.6f, 0.25f, 0.5f, 0.75f, 1.0f};
    const float texCoords[] = {0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.125f, 0.875f};
    DlClientArrays arrays;
    arrays.positions = positions;
    arrays.positionSize = 2;
    arrays.colours = colours;
    arrays.texCoords = texCoords;
    const std::vector<DlVertex> sent = verticesSentDuring([&] {
        dlSetDiscarding(true);
        dlDrawArrays(DL_QUADS, arrays, 0, 4);
        dlSetDiscarding(false);
        // Sets neither colour nor texture coordinates, so its vertices carry whatever the
        // discarded quad left as current.
        dlBegin(DL_TRIANGLES);
            dlVertex2f(0, 0);
            dlVertex2f(1, 0);
            dlVertex2f(0, 1);
        dlEnd();
    });
    ASSERT_EQ(sent.size(), 3u) << "only the triangle drawn after the discarded quad is sent";
    EXPECT_EQ(std::vector<float>(sent[0].colour, sent[0].colour + 4), std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(sent[0].texCoords[0][0], 0.125f);
    EXPECT_EQ(sent[0].texCoords[0][1], 0.875f);
}

// A pixel-sized quad for every pixel, all in one primitive of several
// batches' worth of vertices: first each quad in a colour of its own, then
// all in one translucent colour over them (the colour drawn as a uniform).
template <typename Calls>
void pixelQuads(Calls calls) {
    calls.orthoProjection();
    calls.begin();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // All four corners share the colour, so interpolation plays no part, and a quad lost
            // or garbled between two batches shows at its own pixel.
            calls.colour(x / float(kWidth), y / float(kHeight), 0.5f, 1.0f);
            calls.vertex(x, y), calls.vertex(x + 1, y), calls.vertex(x + 1, y + 1), calls.vertex(x, y + 1);
        }
    }
    calls.end();
    // Called between the primitives, as blending cannot be switched inside one. In the second pass
    // a missing quad leaves its pixel unblended and a repeated one blends it twice. Blending stays
    // on afterwards; the test switches it off.
    calls.blend();
    calls.colour(0.9f, 0.3f, 0.6f, 0.35f);
    calls.begin();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            calls.vertex(x, y), calls.vertex(x + 1, y), calls.vertex(x + 1, y + 1), calls.vertex(x, y + 1);
    calls.end();
}

struct FixedFunctionQuadCalls {
    void orthoProjection() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void begin() { glBegin(GL_QUADS); }
    void colour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
    void vertex(int x, int y) { glVertex2i(x, y); }
    void end() { glEnd(); }
    void blend() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

struct LayerQuadCalls {
    void orthoProjection() {
        dlMatrixMode(DL_PROJECTION);
        dlLoadIdentity();
        dlOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
        dlMatrixMode(DL_MODELVIEW);
        dlLoadIdentity();
    }
    void begin() { dlBegin(DL_QUADS); }
    void colour(float r, float g, float b, float a) { dlColor4f(r, g, b, a); }
    void vertex(int x, int y) { dlVertex2i(x, y); }
    void end() { dlEnd(); }
    void blend() {
        dlEnable(DL_BLEND);
        dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

TEST_F(DrawLayerAgainstFixedFunction, APrimitiveOfManyBatchesAndOneColourForAllMatchToTheBit) {
    // 96 x 72 x 4 = 27648 vertices. If the batch size grows to a third of that, this stops the
    // build, because the test would no longer cross enough batch borders.
    static_assert(kWidth * kHeight * 4 > 3 * kDlBatchVertices, "the primitive must span several batches");
    const Picture expected = fixedFunctionPictureOf([] { pixelQuads(FixedFunctionQuadCalls{}); });
    // The fixed-function picture left blending on. Switched off here, it has to be switched on by
    // the layer itself for the second pass to match.
    glDisable(GL_BLEND);
    const Picture drawn = pictureOf([] { pixelQuads(LayerQuadCalls{}); });
    dlDisable(DL_BLEND);
    EXPECT_EQ(differentPixels(expected, drawn), 0);
}

}  // namespace
