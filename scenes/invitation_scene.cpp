#include "scenes/invitation_scene.h"

#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "draw/draw_layer.h"
#include "scenes/base/show_objects.h"
#include "scenes/sprite_quads.h"

using namespace KORVANE_BRENVALIS;

const char* const invitationLines[8] = {
    "Northlight and Kettu 64",
    "warmly invite you!",
    "to the sunniest summer",
    "demoscene party!",
    "       Quorvel 9       ",
    "  Demos under the sun  ",
    "  July 24 to 26, 2027  ",
    "  Hillbrook Lake Camp  ",
};

namespace {
constexpr float kPi = 3.141592f;
constexpr const char* kSpeckPicture = "part2.png";
constexpr const char* kTreePictures[InvitationScene::kTreeLayers] = {"tree1.png", "tree2.png", "tree3.png"};
// Tree heights as multiples of their half-width: the far layer is squatter.
constexpr float kTreeHeightFactors[InvitationScene::kTreeLayers] = {2.0f, 2.0f, 1.0f};
constexpr float kSpeckHeightFactor = 0.5f;
constexpr const char* kSunPicture = "sun.png";
}  // namespace

InvitationScene::InvitationScene() : TimelineScene(envelopes::invitation), specks(speckCount) {
    for (DriftSprite& speck : specks) speck.scatterSpeck();
    for (int layer = 0; layer < kTreeLayers; ++layer) {
        trees[layer].resize(treeCounts[layer]);
        for (DriftSprite& tree : trees[layer]) tree.scatterTree(kTreeDepthOffsets[layer]);
    }
}

std::vector<const char*> InvitationScene::pictures() const {
    std::vector<const char*> names{kSunPicture, kSpeckPicture};
    names.insert(names.end(), std::begin(kTreePictures), std::end(kTreePictures));
    return names;
}

void InvitationScene::advanceScenery() {
    for (DriftSprite& speck : specks) speck.advanceSpeck();
    for (int layer = 0; layer < kTreeLayers; ++layer)
        for (DriftSprite& tree : trees[layer]) tree.advanceTree(kTreeDepthOffsets[layer]);
}

// Time reaches the scenery only through the timer, whose cap bounds the
// steps of one frame however far the show jumps.
void InvitationScene::render(float pos, float alpha) {
    stepTimer.advance();
    while (stepTimer.due()) {
        advanceScenery();
        stepTimer.consume();
    }
    dlLoadIdentity();
    brvPerspective2D(800, 600);
    dlLoadIdentity();
    // Blending goes on before the backdrop, so its fade-in shows whatever
    // state the previous frame left.
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float skyAlpha = pos > 0.5f ? 1.0f : alpha;
    drawMeadowBackdrop(skyAlpha, skyAlpha);
    drawSun(pos, alpha);
    brvPerspective3D();
    dlLoadIdentity();
    dlMatrixMode(DL_MODELVIEW);
    dlLoadIdentity();
    dlTranslatef(0, -0.3f, -5);
    drawScenery(alpha);
}

// The sun is opaque: it grows in and shrinks away with the fade through its
// scale, which dips on every beat and may pass below 0 (point-mirrored)
// while the fade is small.
void InvitationScene::drawSun(float pos, float alpha) {
    const float wave = std::sin(kPi * beatClock115->tick());
    const float pulse = wave * wave * wave;
    const float sunBase = alpha - 0.13f * pulse;
    const float sunGrow = 1 + 0.01f * pulse;
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlColor3f(1, 1, 1);
    drawSpinningSprite(40, 440, 150, 150, brvGetTexture(kSunPicture)->getID(), 30 * std::sin(79 * pos),
                       std::min(sunBase, 1.0f) * sunGrow, 0);
}

// Specks first, then the tree layers far to near: with depth testing off
// the order decides that every tree covers every speck.
void InvitationScene::drawScenery(float alpha) {
    dlColor4f(1, 1, 1, alpha);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
    drawDriftSprites(specks.data(), speckCount, kSpeckHeightFactor, kSpeckPicture);
    dlColor4f(1, 1, 1, alpha);
    dlDisable(DL_DEPTH_TEST);
    for (int layer = 0; layer < kTreeLayers; ++layer)
        drawDriftSprites(trees[layer].data(), treeCounts[layer], kTreeHeightFactors[layer], kTreePictures[layer]);
}

// Each page is half the window; its lines start at 0, 20, 40 and 60 % of
// the page and take a quarter of it each.
void InvitationScene::drawOnTop(float pos, float alpha) {
    const int page = static_cast<int>(pos * 2);
    if (page != 0 && page != 1) return;
    const float frac = std::fmod(pos * 2, 1.0f);
    for (int i = 0; i < 4; ++i)
        textFont->writeGrowing(invitationLines[page * 4 + i], 0.075f, 0.75f - 0.07f * i, 1.0f, frac, 0.2f * i,
                               0.2f * i + 0.25f, alpha);
}
