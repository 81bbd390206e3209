#include "scenes/cow_meadow_scene.h"

#include <SDL2/SDL_opengl.h>

#include <cmath>

#include "draw/draw_layer.h"
#include "scenes/base/show_objects.h"
#include "scenes/sprite_quads.h"
#include "toolkit/random.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

const char* const welcomeLines[12] = {
    "Come and spend a weekend",
    "in our green little land",
    "with friends old and new",
    "and be our guests at the",
    "warmest demoparty of the",
    "whole summer: welcome!  ",
    "                        ",
    "       Quorvel 9        ",
    "  Demos under the sun   ",
    "                        ",
    "  July 24 to 26, 2027   ",
    "                        ",
};

namespace {
constexpr float kPi = 3.141592f;
constexpr float kHalfPi = 1.570796f;
// Square on a 4:3 screen in the unit space.
constexpr float kSpriteWidth = 0.2f, kSpriteHeight = 0.26666668f;
struct CowPlace {
    float x, y;
};
constexpr CowPlace kCowPlaces[3] = {{0.15f, 0.2f}, {0.35f, 0.1f}, {0.78f, 0.15f}};

constexpr const char* kSunPicture = "sun.png";
constexpr const char* kCowPicture = "cow.png";
constexpr const char* kCowStepPicture = "cow2.png";

int textureId(const char* picture) { return brvGetTexture(picture)->getID(); }

void enterUnitSpace() {
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    dlEnable(DL_TEXTURE_2D);
}

void leaveFlatSpace() {
    brvPerspective3D();
    dlLoadIdentity();
}
}  // namespace

CowMeadowScene::CowMeadowScene() : TimelineScene(envelopes::cowMeadow) {
    seedRandom(51901);
    ribbons.reserve(ribbonCount);
    for (int i = 0; i < ribbonCount; ++i) ribbons.emplace_back();
}

// Stateless apart from the beat clock: every frame follows from pos, alpha
// and the music, so scrubbing replays it.
void CowMeadowScene::render(float pos, float alpha) {
    brvPerspective2D(800, 600);
    dlLoadIdentity();
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The white horizon edge of the sky stays at least 80 % opaque.
    drawMeadowBackdrop(alpha, 0.2f * alpha + 0.8f);
    leaveFlatSpace();

    enterUnitSpace();
    drawSun(alpha);
    leaveFlatSpace();

    for (RainbowRibbon& ribbon : ribbons) ribbon.drawRibbon(pos, alpha);

    enterUnitSpace();
    drawCows(pos, alpha);
    leaveFlatSpace();
}

std::vector<const char*> CowMeadowScene::pictures() const { return {kSunPicture, kCowPicture, kCowStepPicture}; }

// Dimmest halfway between beats, by at most 0.1; its box reaches past the
// right edge of the picture.
void CowMeadowScene::drawSun(float alpha) const {
    const float beat = beatClock115->tick();
    const float pulse = std::pow(std::sin(beat * kPi), 3.0f);
    dlColor4f(1, 1, 1, alpha - 0.1f * pulse);
    drawCornerQuad(0.85f, 0.7f, kSpriteWidth, kSpriteHeight, textureId(kSunPicture));
}

// The cows come in one after another from pos 0.315, bob gently and switch
// between their two pictures, each at its own moments.
void CowMeadowScene::drawCows(float pos, float alpha) const {
    for (int k = 0; k < 3; ++k) {
        const float comeIn = linearRamp(pos, 0.315f + 0.02f * k, 0.37f + 0.02f * k);
        const float cowAlpha = alpha * std::sin(comeIn * kHalfPi);
        const float y = kCowPlaces[k].y + 0.003f * std::sin(1.1f * k + 31.0f * pos);
        const float step = std::pow(std::cos(1.5f * k + 61.0f * pos), 3.0f);
        dlColor4f(1, 1, 1, cowAlpha);
        drawCornerQuad(kCowPlaces[k].x, y, kSpriteWidth, kSpriteHeight, textureId(step > 0.7f ? kCowStepPicture : kCowPicture));
    }
}

// Each page stands for half of the slot; line i of a page types in from
// i / 7 of the page on and takes a sixth of it.
void CowMeadowScene::drawOnTop(float pos, float alpha) {
    const int page = static_cast<int>(pos * 2.0f);
    if (page != 0 && page != 1) return;
    const float frac = std::fmod(pos * 2.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        const float revealFrom = static_cast<float>(i) * 0.14285715f;
        textFont->writeGrowing(welcomeLines[page * 6 + i], 0.07f, 0.75f - 0.07f * static_cast<float>(i), 1.0f, frac,
                               revealFrom, revealFrom + 0.16666667f, alpha);
    }
}
