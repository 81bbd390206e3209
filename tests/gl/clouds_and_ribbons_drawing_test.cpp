// The particle clouds and the rainbow ribbons draw from client-side arrays;
// the picture must be the one begin/end drawing gives with the same vertices,
// colours and order, to the pixel.
#include <SDL2/SDL_opengl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/draw_layer.h"
#include "engine/brenvalis.h"
#include "geometry/path_emitter.h"
#include "geometry/rainbow_ribbon.h"
#include "toolkit/random.h"
#include "toolkit/view_axes.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr int kWidth = 320, kHeight = 240;
// Slightly below the true value, so the sine at a full fraction of 1 comes out a tiny positive
// number and never turns a size or an alpha negative.
constexpr float kPi = 3.141592f;

// The tests share one context for the whole suite, so state set by one is still there for the
// next; each picture therefore begins with its own clear and sets the projection it needs.
class CloudsAndRibbonsDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        brvSetLogging(0);
        brvInitDummyEx(kWidth, kHeight, 32, false, false, false, false, 0);
        brvReadDir("resources");
        brvUploadTextures();
    }
    static void TearDownTestSuite() { brvShutDown(); }

    static void clearToWhite() {
        brvResetViewport();
        dlClearColor(1, 1, 1, 0);
        dlClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The read goes straight to GL, past the draw layer, so the layer is flushed first; draws it
    // still held would be missing from the picture.
    static std::vector<unsigned char> readFrame() {
        std::vector<unsigned char> pixels(kWidth * kHeight * 4);
        dlFlush();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static int pixelsOtherThanWhite(const std::vector<unsigned char>& frame) {
        int count = 0;
        // The AND of the three colour bytes is 255 only if each is 255: 255, 255, 254 gives 254
        // and counts. Alpha is left out because the clear sets it to 0.
        for (size_t i = 0; i < frame.size(); i += 4) count += (frame[i] & frame[i + 1] & frame[i + 2]) != 255;
        return count;
    }

    // The cloud's frame as the credits set it: 5 units in front, spun.
    static void enterCloudFrame(const PathEmitter& emitter, float pos) {
        brvPerspective3D();
        dlLoadIdentity();
        dlTranslatef(0, 0, -5);
        dlRotatef(pos * emitter.spinRate, emitter.spinAxis.x, emitter.spinAxis.y, emitter.spinAxis.z);
    }
};

// The cloud drawn vertex by vertex, the way the particles are described.
void drawCloudImmediately(const PathEmitter& emitter, float alpha) {
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(emitter.textureName)->getID()));
    // The axes come from the current model-view matrix, so enterCloudFrame must have run before
    // this.
    Vector3 right, up, back;
    modelViewAxes(right, up, back);
    dlBegin(DL_QUADS);
    for (const PathParticle& p : emitter.particles) {
        if (!p.alive) continue;
        // The sine makes h, half the quad's side, largest at half life: there it equals size, at a
        // quarter of the life about 0.71 of it. Both ends of the life give almost nothing.
        const float h = std::sin(p.life / p.initialLife * kPi) * p.size;
        dlColor4f(1, 1, 1, alpha * p.brightness);
        const Vector3 corners[4] = {p.position - right * h - up * h, p.position + right * h - up * h,
                                    p.position + right * h + up * h, p.position - right * h + up * h};
        const float s[4] = {0, 1, 1, 0}, t[4] = {1, 1, 0, 0};
        for (int c = 0; c < 4; ++c) {
            dlTexCoord2f(s[c], t[c]);
            dlVertex3f(corners[c].x, corners[c].y, corners[c].z);
        }
    }
    dlEnd();
}

void drawRibbonImmediately(RainbowRibbon& ribbon, float pos, float alpha) {
    // This comes before edgeA and edgeB are read, as it reports how many of their segments belong
    // to this pos.
    const RibbonShape shape = ribbon.shape(pos);
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_TEXTURE_2D);
    for (int k = 0; k < 5; ++k) {
        // Band k covers a fifth of the width, so k = 2 runs from 0.4 to 0.6. A band's outer edge
        // is computed just like the next one's inner edge, which leaves no seam.
        const float a0 = 0.2f * k, a1 = 0.2f * (k + 1);
        dlBegin(DL_TRIANGLE_STRIP);
        // The fraction stops one short of 1: with 10 segments, j = 5 has full alpha and the last,
        // j = 9, still about 0.31. With no segments the loop is skipped, and so is the division.
        for (int j = 0; j < shape.segments; ++j) {
            dlColor4f(ribbonColours[k][0], ribbonColours[k][1], ribbonColours[k][2],
                      std::sin(static_cast<float>(j) / static_cast<float>(shape.segments) * kPi) * shape.fade * alpha);
            const Vector3 across = ribbon.edgeB[j] - ribbon.edgeA[j];
            const Vector3 inner = ribbon.edgeA[j] + across * a0, outer = ribbon.edgeA[j] + across * a1;
            dlVertex3f(inner.x, inner.y, inner.z);
            dlVertex3f(outer.x, outer.y, outer.z);
        }
        dlEnd();
    }
    brvPerspective3D();
    dlLoadIdentity();
}

TEST_F(CloudsAndRibbonsDrawingTest, CloudMatchesImmediateModeToThePixel) {
    seedRandom(666);
    PathEmitter emitter(0.0f, "star1.png");
    // A new cloud shows nothing, so it is stepped before drawing. No step may come between the two
    // pictures, or they would show different particles.
    for (int step = 0; step < 30; ++step) emitter.step(0.05f);
    const float pos = 0.3f;

    clearToWhite();
    enterCloudFrame(emitter, pos);
    emitter.drawParticles(0.9f);
    const std::vector<unsigned char> fromArrays = readFrame();

    clearToWhite();
    enterCloudFrame(emitter, pos);
    drawCloudImmediately(emitter, 0.9f);
    const std::vector<unsigned char> immediate = readFrame();

    // Two blank frames would also be equal, so the reference must first show something: 2000 of
    // 76800 pixels.
    EXPECT_GT(pixelsOtherThanWhite(immediate), 2000) << "the cloud covers part of the window";
    EXPECT_TRUE(fromArrays == immediate);
}

TEST_F(CloudsAndRibbonsDrawingTest, NewCloudDrawsNothing) {
    const PathEmitter emitter(0.2f, "part3.png");
    clearToWhite();
    enterCloudFrame(emitter, 0.5f);
    emitter.drawParticles(1.0f);
    EXPECT_EQ(pixelsOtherThanWhite(readFrame()), 0);
}

TEST_F(CloudsAndRibbonsDrawingTest, RibbonMatchesImmediateModeToThePixel) {
    seedRandom(51901);
    RainbowRibbon ribbon;
    // At 60% of the growth the ribbon is only partly grown: growing from 0.2 to 0.7 would give
    // 0.5.
    const float pos = ribbon.growStart + 0.6f * (ribbon.growEnd - ribbon.growStart);

    clearToWhite();
    brvPerspective3D();
    ribbon.drawRibbon(pos, 1.0f);
    const std::vector<unsigned char> fromArrays = readFrame();

    clearToWhite();
    drawRibbonImmediately(ribbon, pos, 1.0f);
    const std::vector<unsigned char> immediate = readFrame();

    EXPECT_GT(pixelsOtherThanWhite(immediate), 1000) << "the ribbon shows";
    EXPECT_TRUE(fromArrays == immediate);
    // The query below also bypasses the layer, hence the flush. Starting from GL_FALSE makes a
    // query that writes nothing fail the test.
    dlFlush();
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites) << "depth writes are on again after the ribbon";
}

}  // namespace
