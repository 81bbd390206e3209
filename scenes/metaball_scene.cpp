#include "scenes/metaball_scene.h"

#include <SDL2/SDL_opengl.h>

#include <cassert>
#include <cmath>
#include <vector>

#include "draw/draw_layer.h"
#include "gpu/glow_chain.h"
#include "scenes/base/show_objects.h"
#include "toolkit/music_level.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

namespace {

constexpr float kSurfaceLevel = 0.3f;
constexpr float kCubeHalfSize = 20.0f;
constexpr int kCubeLatticePoints = 25;
// The beat stays out of the blob and the glow until the music has found its feet.
constexpr float kBeatFromMs = 6500.0f;

// Two-sided lighting stays off and shading smooth, as the layer always draws.
void setUpLighting() {
    const float modelAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float lightAmbient[] = {0.4f, 0.4f, 0.4f, 1.0f};
    const float lightDiffuse[] = {0.9f, 0.9f, 0.9f, 0.0f};
    // A directional light given under the cube's turn, so it turns with the cube.
    const float lightDirection[] = {0.0f, 0.0f, -20.0f, 0.0f};
    dlLightModelAmbient(modelAmbient);
    dlLightModelLocalViewer(true);
    dlEnable(DL_LIGHTING);
    dlLight0(lightAmbient, lightDiffuse, lightDirection);
}

}  // namespace

void moveBallsWithMusic(BallSet& balls, float musicMs) {
    const float tA = musicMs * 0.0016666667f;
    const float tB = musicMs * 0.002f;
    const float tC = musicMs * 0.0025f;
    for (int i = 0; i < balls.count; ++i) {
        Ball& ball = balls.items[i];
        const float r1 = std::fmod(static_cast<float>(i + 2), 5.0f) + 0.7f;
        const float r2 = std::fmod(static_cast<float>(i + 3), 4.0f) + 0.4f;
        const float phase = 0.4f * static_cast<float>(i);
        const float side = i % 2 == 1 ? 1.0f : -1.0f;
        // y and z share one offset, which keeps the cluster leaning along that diagonal.
        const float slanted = side * r1 * std::sin(tB + phase) - r2 * std::sin(tC + phase);
        ball.x = ball.base.x + (side * r1 * std::cos(tC + phase) - r2 * std::sin(tA + phase));
        ball.y = ball.base.y + slanted;
        ball.z = ball.base.z + slanted;
    }
}

bool MetaballScene::init(unsigned long start, unsigned long end) {
    texture = brvGetTexture(kMirroredPicture);
    cubeMap = std::make_unique<EnvCubeMap>();
    cubeMap->buildFromTexture(texture, kMirroredPicture);
    balls = std::make_unique<BallSet>();
    grid = std::make_unique<MetaballGrid>(-10.0f, 10.0f, 10.0f, 10.0f, -10.0f, -10.0f, 0.5f, -0.5f, -0.5f);
    grid->attachBalls(balls.get(), kSurfaceLevel);
    return TimelineScene::init(start, end);
}

void MetaballScene::render(float pos, float alpha) {
    float beat = beatClock160->tick();
    if (time < kBeatFromMs) beat = 0.0f;

    // Our own projection and depth writes: on the show's first frame no scene
    // has set them yet, and without depth writes the clear below keeps the
    // old depth.
    dlDepthMask(true);
    beginGlowScene(true);
    brvPerspective3D();
    dlLoadIdentity();

    // A skipped frame leaves neither the cube's lines nor its colour behind
    // (the glow chain sets the colour again), so the music is not analysed for it.
    const bool seen = !dlIsDiscarding();
    const float level = seen ? musicLevel() : 0.0f;
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlRotatef(pos * 510.0f, -0.9f * std::sin(14.0f * pos), 0.6f * std::sin(7.0f * pos), -0.2f * std::sin(3.0f * pos));

    dlColor4f(0.5f, 0.5f, 0.9f, (level + 0.5f) * alpha);
    dlLineWidth(4.0f);
    dlDisable(DL_TEXTURE_2D);
    // The layer's wide smooth lines are always its nicest.
    dlEnable(DL_LINE_SMOOTH);
    if (seen) drawGridCube(kCubeHalfSize, kCubeLatticePoints);
    dlDisable(DL_LINE_SMOOTH);
    dlEnable(DL_TEXTURE_2D);

    updateField(static_cast<float>(brvGetModulePosition()));
    setUpLighting();
    drawBlob(pos, beat);

    renderGlow(6, (beat + 1.0f) * 0.007f, (beat + 1.0f) * 0.007f, beat * 0.07f + 0.9f, -1.0f, 1.0f,
               kBlurBothDirections);
}

// The field is only ever seen drawn, so a frame stepped without drawing
// leaves it alone. What it would have left behind matters all the same: each
// normal reads the previous evaluation's values of its higher neighbours. So
// a drawn frame after skipped ones first evaluates the field where the last
// skipped frame had the balls, then where they are now, as a drawn replay
// would have.
void MetaballScene::updateField(float musicMs) {
    moveBallsWithMusic(*balls, musicMs);
    if (dlIsDiscarding()) {
        fieldBehindAtMs = musicMs;
        fieldIsBehind = true;
        return;
    }
    if (fieldIsBehind) {
        moveBallsWithMusic(*balls, fieldBehindAtMs);
        grid->evaluate();
        moveBallsWithMusic(*balls, musicMs);
        fieldIsBehind = false;
    }
    grid->evaluate();
}

// Lit, white and mirroring the cube map, which stays fixed to the world while
// the blob turns; invisible until 4 s, then it swells and pulses with the beat.
void MetaballScene::drawBlob(float pos, float beat) {
    dlLoadIdentity();
    dlTranslatef(0.0f, 0.0f, -10.0f);
    dlRotatef(pos * 510.0f, 0.4f * std::sin(11.0f * pos), 0.7f * std::cos(7.0f * pos), 0.2f * std::sin(4.0f * pos));

    dlEnable(DL_REFLECTION_TEXGEN);
    dlEnable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_CUBE_MAP);
    dlEnable(DL_NORMALIZE);
    dlEnable(DL_CULL_FACE);
    dlDisable(DL_BLEND);
    cubeMap->bind();

    const float swell = std::sin(linearRamp(pos, 0.04f, 0.2f) * 1.570796f);
    const float scale = linearRamp(pos, 0.2f, 0.5f) * (0.63473f * swell + 0.2f * beat);
    dlScalef(scale, scale, scale);

    // The reflection vectors come in eye space; the transposed model-view
    // turns them back into the world's frame, so the mirrored picture stays
    // put while the blob turns. Only its turn is transposed: the blob's
    // translation would land in q, and drivers that divide cube-map
    // coordinates by q (Mesa does) would flip the reflection wherever q
    // goes negative, breaking the chrome into patches.
    float modelView[16];
    dlGetMatrix(DL_MODELVIEW, modelView);
    float transposedTurn[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) transposedTurn[column * 4 + row] = modelView[row * 4 + column];
    dlMatrixMode(DL_TEXTURE);
    dlPushMatrix();
        dlLoadMatrixf(transposedTurn);
        dlMatrixMode(DL_MODELVIEW);
        // Skipped when nothing is drawn: the glow chain sets the colour again after it.
        if (!dlIsDiscarding()) grid->polygonize();
        dlMatrixMode(DL_TEXTURE);
    dlPopMatrix();
    dlMatrixMode(DL_MODELVIEW);

    dlDisable(DL_LIGHTING);
    dlDisable(DL_TEXTURE_CUBE_MAP);
    dlDisable(DL_REFLECTION_TEXGEN);
    dlDisable(DL_NORMALIZE);
    dlDisable(DL_CULL_FACE);
    dlDisable(DL_DEPTH_TEST);
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
}

void MetaballScene::drawGridCube(float halfSize, int count) {
    if (halfSize <= 0.0f) return;
    const float a = halfSize;
    // Corners as sign triples of (x, y, z) times the half size.
    Vector mmm(-a, -a, -a), pmm(a, -a, -a), mpm(-a, a, -a), ppm(a, a, -a);
    Vector mmp(-a, -a, a), pmp(a, -a, a), mpp(-a, a, a), ppp(a, a, a);
    drawGridFace(mmm, pmm, pmp, mmp, count);  // y = -a
    drawGridFace(mpm, ppm, ppp, mpp, count);  // y = +a
    drawGridFace(mmm, pmm, ppm, mpm, count);  // z = -a
    drawGridFace(mmp, pmp, ppp, mpp, count);  // z = +a
    drawGridFace(mmm, mpm, mpp, mmp, count);  // x = -a
    drawGridFace(pmm, ppm, ppp, pmp, count);  // x = +a
}

// Points P[i][j] = A + (B - A)·j/m with A on the edge q0..q3 and B on q1..q2,
// reached by adding the steps rather than multiplying, as the lines always were.
void MetaballScene::drawGridFace(Vector& q0, Vector& q1, Vector& q2, Vector& q3, int count) {
    assert(count >= 2 && "a grid wall needs at least two lattice points per edge");
    const int m = count - 1;
    const float perStep = 1.0f / static_cast<float>(m);
    const Vector stepA = (q3 - q0) * perStep;
    const Vector stepB = (q2 - q1) * perStep;
    std::vector<Vector> lattice(static_cast<size_t>(count) * count);
    Vector a = q0, b = q1;
    for (int i = 0; i <= m; ++i) {
        const Vector stepAlong = (b - a) * perStep;
        Vector p = a;
        for (int j = 0; j <= m; ++j) {
            lattice[i * count + j] = p;
            p += stepAlong;
        }
        a += stepA;
        b += stepB;
    }
    dlBegin(DL_LINES);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j) {
                const Vector& p = lattice[i * count + j];
                const Vector& right = lattice[i * count + j + 1];
                const Vector& down = lattice[(i + 1) * count + j];
                dlVertex3f(p.x, p.y, p.z);
                dlVertex3f(right.x, right.y, right.z);
                dlVertex3f(p.x, p.y, p.z);
                dlVertex3f(down.x, down.y, down.z);
            }
    dlEnd();
}
