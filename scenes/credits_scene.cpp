#include "scenes/credits_scene.h"

#include <SDL2/SDL_opengl.h>

#include <cmath>

#include "draw/draw_layer.h"
#include "scenes/base/show_objects.h"
#include "scenes/sprite_quads.h"
#include "toolkit/random.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

const char* const emitterTextures[4] = {"star1.png", "star2.png", "part1.png", "part3.png"};
constexpr const char* kDuskPicture = "iamalazybastard.jpg";

const char* const creditLines[13] = {
    "************************",
    "* Here are the credits *",
    "* of this little demo, *",
    "* made with love:      *",
    "*                      *",
    "* scenes     Tamsk     *",
    "* engine     Olvi      *",
    "*            Haaro     *",
    "*            Nuppu     *",
    "* graphics   Mirel     *",
    "*            Saukko    *",
    "* music      Pikku     *",
    "************************",
};

namespace {
constexpr float kHalfPi = 1.570796f;
// The picture's lower half fills the screen: v from here to 1, 0 the top row.
constexpr float kPictureTopV = 0.50097466f;
}  // namespace

CreditsScene::CreditsScene() : TimelineScene(envelopes::credits) {
    emitters.reserve(emitterCount);
    seedRandom(666);
    for (int i = 0; i < emitterCount; ++i) {
        const char* picture = emitterTextures[randomInt() % 4];
        emitters.emplace_back(static_cast<float>(i) / 15.0f, picture);
    }
}

void CreditsScene::render(float pos, float alpha) {
    stepClouds(pos);
    const float edge = 1.0f - std::sin(linearRamp(pos, 0.0f, 0.2f) * kHalfPi);
    drawSky(alpha, edge);
    drawDuskPicture(pos);
    drawClouds(pos, alpha);
}

// Elapsed music time reaches the clouds only through the timer: a long jump
// runs at most nine steps, and seeking back does not undo them.
void CreditsScene::stepClouds(float pos) {
    stepTimer.advance();
    while (stepTimer.due()) {
        for (PathEmitter& emitter : emitters) emitter.step(pos);
        stepTimer.consume();
    }
}

// Blue at the top and bottom edges, white towards the middle; the band
// between 270 and 330 is left to the frame's white background.
void CreditsScene::drawSky(float alpha, float edge) const {
    drawBandedSky(edge, alpha);
    brvPerspective3D();
    dlLoadIdentity();
}

std::vector<const char*> CreditsScene::pictures() const {
    std::vector<const char*> names(std::begin(emitterTextures), std::end(emitterTextures));
    names.push_back(kDuskPicture);
    return names;
}

void CreditsScene::drawDuskPicture(float pos) const {
    dlColor4f(1, 1, 1, std::sin(linearRamp(pos, 0.01f, 0.97f) * kHalfPi));
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlEnable(DL_TEXTURE_2D);
    dlDisable(DL_DEPTH_TEST);
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(kDuskPicture)->getID()));
    dlBegin(DL_QUADS);
        dlTexCoord2f(0, kPictureTopV);
        dlVertex2f(0, 1);
        dlTexCoord2f(1, kPictureTopV);
        dlVertex2f(1, 1);
        dlTexCoord2f(1, 1);
        dlVertex2f(1, 0);
        dlTexCoord2f(0, 1);
        dlVertex2f(0, 0);
    dlEnd();
}

// Each cloud spins about its own axis, 300 to 500 degrees over the scene.
void CreditsScene::drawClouds(float pos, float alpha) const {
    brvPerspective3D();
    dlLoadIdentity();
    dlLoadIdentity();
    dlTranslatef(0, 0, -5);
    for (const PathEmitter& emitter : emitters) {
        dlPushMatrix();
            dlRotatef(pos * emitter.spinRate, emitter.spinAxis.x, emitter.spinAxis.y, emitter.spinAxis.z);
            emitter.drawParticles(alpha);
        dlPopMatrix();
    }
}

// The block types in line by line over the first half, slides from x 0.075
// to 1.075 between pos 0.74 and 0.84, and is gone from pos 0.9.
void CreditsScene::drawOnTop(float pos, float alpha) {
    const float slide = std::sin(linearRamp(pos, 0.74f, 0.84f) * kHalfPi);
    const float x = slide * slide + 0.075f;
    const float progress = linearRamp(pos, 0.0f, 0.5f);
    const float textAlpha = sinBump(pos, 0.0f, 0.9f, 5.0f) * alpha;
    for (int i = 0; i < 13; ++i) {
        const float revealFrom = static_cast<float>(i) * 0.071428575f;
        textFont->writeGrowing(creditLines[i], x, 0.95f - 0.07f * static_cast<float>(i), 1.0f, progress, revealFrom,
                               revealFrom + 0.07692308f, textAlpha);
    }
}
