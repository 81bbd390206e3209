#include "scenes/night_sky_scene.h"

#include <SDL2/SDL_opengl.h>

#include <cmath>

#include "draw/draw_layer.h"
#include "scenes/sprite_quads.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

const NightStar nightStars[kNightStarCount] = {
    {500, 300, 40, "star6.png"}, {200, 200, 50, "star2.png"}, {300, 530, 60, "star1.png"},
    {450, 200, 35, "star1.png"}, {100, 300, 61, "star6.png"}, {60, 400, 30, "star8.png"},
    {170, 500, 20, "star1.png"}, {550, 550, 40, "star6.png"}, {370, 430, 50, "star5.png"},
    {650, 300, 60, "star7.png"}, {550, 400, 35, "star8.png"},
};

namespace {
constexpr float kHalfPi = 1.570796f;
// The screen shows 256/513 of the panorama's height; the pan starts 257/513
// down, so the first view reaches exactly the picture's bottom row.
constexpr float kPanWindow = 0.49902534f;
constexpr float kPanStart = 0.50097466f;
// Below this a ramp counts as not started: nothing is drawn.
constexpr float kUnlit = 0.0001f;

constexpr const char* kPanoramaPicture = "quorvelman.jpg";
constexpr const char* kMoonPicture = "moon2.png";
constexpr const char* kCloudPictures[2] = {"cloud1.png", "cloud2.png"};

int textureOf(const char* picture) { return brvGetTexture(picture)->getID(); }

// Between two 2D spaces the show goes through the 3D projection and back.
void enterUnitSpace() {
    brvPerspective3D();
    dlLoadIdentity();
    brvPerspective2D(1, 1);
    dlLoadIdentity();
}

void enterScreenSpace() {
    brvPerspective3D();
    dlLoadIdentity();
    brvPerspective2D(800, 600);
    dlLoadIdentity();
}

void blendOverWithoutDepth() {
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
}
}  // namespace

float nightPanOffset(float pos) {
    const float eased = std::sin(kHalfPi * linearRamp(pos, 0.1f, 0.5f));
    return (1.0f - eased * eased * eased) * kPanStart;
}

float moonOpacity(float pos) { return linearRamp(pos, 0.45f, 0.6f); }

float starLight(int star, float pos) {
    const float from = 0.5f + 0.02f * static_cast<float>(star);
    return linearRamp(pos, from, from + 0.03f);
}

float cloudFadeIn(float pos) { return linearRamp(pos, 0.7f, 0.8f); }

float cloudDrift(float pos) { return pos - 0.7f < 0.0f ? 0.0f : pos - 0.7f; }

float closingVeil(float pos) { return linearRamp(pos, 0.87f, 0.97f); }

void NightSkyScene::render(float pos, float alpha) {
    drawPanorama(pos, alpha);
    enterUnitSpace();
    blendOverWithoutDepth();
    dlEnable(DL_TEXTURE_2D);
    drawMoon(pos);
    enterScreenSpace();
    blendOverWithoutDepth();
    drawStars(pos);
    drawClouds(pos);
    brvPerspective3D();
    dlLoadIdentity();
}

// The picture has no transparency: once faded in it covers the credits below.
void NightSkyScene::drawPanorama(float pos, float alpha) {
    dlColor4f(1.0f, 1.0f, 1.0f, alpha);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlEnable(DL_TEXTURE_2D);
    dlDisable(DL_DEPTH_TEST);
    const float top = nightPanOffset(pos), bottom = top + kPanWindow;
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(textureOf(kPanoramaPicture)));
    dlBegin(DL_QUADS);
        dlTexCoord2f(0.0f, top);
        dlVertex2f(0.0f, 1.0f);
        dlTexCoord2f(1.0f, top);
        dlVertex2f(1.0f, 1.0f);
        dlTexCoord2f(1.0f, bottom);
        dlVertex2f(1.0f, 0.0f);
        dlTexCoord2f(0.0f, bottom);
        dlVertex2f(0.0f, 0.0f);
    dlEnd();
}

std::vector<const char*> NightSkyScene::pictures() const {
    std::vector<const char*> names{kPanoramaPicture, kMoonPicture, kCloudPictures[0], kCloudPictures[1]};
    for (const NightStar& star : nightStars) names.push_back(star.picture);
    return names;
}

// Upper left, its top edge just above the screen; 4/3 as high as wide keeps it round.
void NightSkyScene::drawMoon(float pos) {
    dlColor4f(1.0f, 1.0f, 1.0f, moonOpacity(pos));
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(textureOf(kMoonPicture)));
    dlBegin(DL_QUADS);
        dlTexCoord2f(0.0f, 1.0f);
        dlVertex2f(0.12f, 0.75f);
        dlTexCoord2f(1.0f, 1.0f);
        dlVertex2f(0.32f, 0.75f);
        dlTexCoord2f(1.0f, 0.0f);
        dlVertex2f(0.32f, 0.75f + 0.26666668f);
        dlTexCoord2f(0.0f, 0.0f);
        dlVertex2f(0.12f, 0.75f + 0.26666668f);
    dlEnd();
}

// A lit star breathes between 0.75 and 1.05 of its size, each at its own
// phase; its alpha may pass 1 (clamped) or, as it starts, dip below 0.
void NightSkyScene::drawStars(float pos) {
    for (int i = 0; i < kNightStarCount; ++i) {
        const float light = starLight(i, pos);
        if (light <= kUnlit) continue;
        const NightStar& star = nightStars[i];
        const float twinkle = 0.15f * std::cos(0.3f * static_cast<float>(i) + 61.0f * pos);
        const float size = std::sin(kHalfPi * light) * (twinkle + 0.9f) * star.size;
        dlColor4f(1.0f, 1.0f, 1.0f, light - twinkle);
        drawCenteredQuad(star.x, star.y, size, size, textureOf(star.picture));
    }
}

// The first cloud drifts left, the second right, while both fade in.
void NightSkyScene::drawClouds(float pos) {
    const float drift = cloudDrift(pos);
    dlColor4f(1.0f, 1.0f, 1.0f, 0.7f * cloudFadeIn(pos));
    drawCornerQuad(100.0f - 240.0f * drift, 350.0f, 150.0f, 150.0f, textureOf(kCloudPictures[0]));
    drawCornerQuad(40.0f + 300.0f * drift, 357.0f, 180.0f, 180.0f, textureOf(kCloudPictures[1]));
}

void NightSkyScene::drawOnTop(float pos, float) {
    const float veil = closingVeil(pos);
    if (veil <= kUnlit) return;
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlColor4f(0.0f, 0.0f, 0.0f, veil);
    dlBegin(DL_QUADS);
        dlVertex2f(0.0f, 0.0f);
        dlVertex2f(1.0f, 0.0f);
        dlVertex2f(1.0f, 1.0f);
        dlVertex2f(0.0f, 1.0f);
    dlEnd();
    brvPerspective3D();
    dlLoadIdentity();
}
