#include "scenes/programme_scene.h"

#include <SDL2/SDL_opengl.h>

#include <cmath>

#include "draw/draw_layer.h"
#include "scenes/base/show_objects.h"
#include "scenes/sprite_quads.h"
#include "toolkit/shaping.h"

using namespace KORVANE_BRENVALIS;

const char programmeLines[30][25] = {
    "Competitions:           ",
    "Demo, Intro 4k and 64k, ",
    "Oldskool demo, Wild,    ",
    "Pixel graphics, Music   ",
    "                        ",
    "Quorvel 9 * Enter them! ",

    "Card game tournament,   ",
    "Photo and Fast compos,  ",
    "Tracked and Streamed    ",
    "music, Animation, ASCII ",
    "                        ",
    "Quorvel 9 * Deal us in! ",

    "Lakeside sauna, beach,  ",
    "fast network, power for ",
    "all, tents or cabins,   ",
    "food and coffee all day ",
    "                        ",
    "Quorvel 9 * Book a bed! ",

    "Seminars, live coding,  ",
    "DJ sets, a demoshow,    ",
    "midsummer bonfire and   ",
    "the prize giving gala   ",
    "                        ",
    "Quorvel 9 * Come along! ",

    "* Demos under the sun * ",
    "For us it means long    ",
    "bright nights, friends  ",
    "old and new, and demos  ",
    "made and shown together ",
    "in the summer light.    ",
};

int highestPageShown = 0;

namespace {
constexpr float kPi = 3.141592f;
constexpr int kPages = 5;
constexpr int kLinesPerPage = 6;
// k strictly between these: a bird or rabbit on its way.
constexpr float kRampLow = 0.00001f, kRampHigh = 0.999999f;

constexpr const char* kBirdFrames[3] = {"bird_1.png", "bird_2.png", "bird_3.png"};
constexpr const char* kRabbitPicture = "rabbit.png";
constexpr const char* kRabbitBlinkPicture = "rabbit_2.png";

struct BirdFlight {
    float rampFrom, rampTo;
    float startX, startY, endX, endY;
};
constexpr BirdFlight kBirds[2] = {
    {0.2f, 0.363f, 1.5f, 0.5f, -0.4f, 0.5f},
    {0.81f, 0.91f, 1.5f, 0.3f, -0.4f, 0.7f},
};

// Wobble added to a bird's straight flight, vanishing at both ends.
Vector3 birdWobble(int bird, float pos) {
    if (bird == 0) return Vector3(0.16f * std::cos(111 * pos), 0.3f * std::sin(75.1f * pos), 0);
    return Vector3(0.36f * std::cos(41 * pos), 0.1f * std::sin(175.1f * pos), 0);
}

struct RabbitPop {
    float windowFrom, windowTo;  // stored window; the ramp runs 0.03 later
    float x, drop;
};
constexpr RabbitPop kRabbits[6] = {
    {0.561f, 0.725f, 0.2f, 0.04f}, {0.594f, 0.711f, 0.5f, 0.01f}, {0.511f, 0.687f, 0.8f, 0.07f},
    {0.531f, 0.700f, 0.9f, 0.03f}, {0.575f, 0.745f, 0.34f, 0.02f}, {0.911f, 0.941f, 0.84f, 0.05f},
};

bool onTheWay(float k) { return k > kRampLow && k < kRampHigh; }

void drawBirds(float pos, float alpha) {
    const int picture = brvGetTexture(birdFrame(pos))->getID();
    for (int bird = 0; bird < 2; ++bird) {
        const BirdFlight& flight = kBirds[bird];
        const float k = linearRamp(pos, flight.rampFrom, flight.rampTo);
        if (!onTheWay(k)) continue;
        dlColor4f(1, 1, 1, alpha);
        const Vector3 from(flight.startX, flight.startY, 0), to(flight.endX, flight.endY, 0);
        const Vector3 centre = from + (to - from) * k + birdWobble(bird, pos) * std::sin(kPi * k);
        drawCenteredQuad(centre.x, centre.y, 0.3f, 0.3f, picture);
    }
}

// Fully down a rabbit's top edge is below the picture; fully up it stands
// on the bottom edge, sunk by its drop, and blinks now and then.
void drawRabbits(float pos) {
    for (int i = 0; i < 6; ++i) {
        const RabbitPop& rabbit = kRabbits[i];
        const float k = linearRamp(pos, rabbit.windowFrom + 0.03f, rabbit.windowTo + 0.03f);
        if (!onTheWay(k)) continue;
        dlColor4f(1, 1, 1, 1);
        const float hop = std::sin(1.570796f * sinBump(k, 0, 1, 3));
        const float jitter = (std::sin(131 * pos) + 1) * 0.5f * 0.01f;
        const float blinkThreshold = i == 5 ? 0.94f : 0.9f;
        const float wave = std::cos(0.81f * i + 61 * pos);
        const char* picture = wave * wave * wave > blinkThreshold ? kRabbitBlinkPicture : kRabbitPicture;
        drawCenteredQuad(rabbit.x, 0.32f * hop - 0.2f - rabbit.drop + jitter, 0.3f, 0.3f,
                         brvGetTexture(picture)->getID());
    }
}
}  // namespace

const char* birdFrame(float pos) { return kBirdFrames[static_cast<int>(pos * 766) % 3]; }

ProgrammeScene::ProgrammeScene()
    : TimelineScene(envelopes::programme), firstSparkles(sparkleCount), secondSparkles(sparkleCount) {
    for (int j = 0; j < sparkleCount; ++j) spawnSparkle(firstSparkles.data(), j);
}

std::vector<const char*> ProgrammeScene::pictures() const {
    std::vector<const char*> names(std::begin(kBirdFrames), std::end(kBirdFrames));
    names.push_back(kRabbitPicture);
    names.push_back(kRabbitBlinkPicture);
    for (int page = 0; page < kSparklePages; ++page)
        for (int batch = 0; batch < 4; ++batch) names.push_back(sparklePicture(page, batch));
    return names;
}

// Nothing is drawn at or past the window's end (page 5), and a page counts
// as new only the first time the process reaches it.
void ProgrammeScene::draw() {
    const float pos = position();
    const float alpha = fade(pos);
    const int page = static_cast<int>(pos * kPages);
    if (page < 0 || page >= kPages) return;
    const bool newPage = page > highestPageShown;
    if (newPage) highestPageShown = page;
    paintMeadow(newPage, page, pos, alpha);
    drawText(page, pos, alpha);
}

void ProgrammeScene::paintMeadow(bool newPage, int page, float pos, float alpha) {
    stepTimer.advance();
    if (newPage) firstSparklesRenew = !firstSparklesRenew;
    while (stepTimer.due()) {
        stepSparkles(firstSparkles.data(), secondSparkles.data(), page, pos);
        stepTimer.consume();
    }
    brvPerspective2D(800, 600);
    dlLoadIdentity();
    dlDisable(DL_TEXTURE_2D);
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The sky's horizon never falls below 0.8 opacity while the scene fades.
    drawMeadowBackdrop(alpha, 0.2f * alpha + 0.8f);
    brvPerspective3D();
    dlLoadIdentity();
    dlEnable(DL_BLEND);
    dlBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    dlDisable(DL_DEPTH_TEST);
    brvPerspective2D(1, 1);
    dlLoadIdentity();
    dlEnable(DL_TEXTURE_2D);
    drawBirds(pos, alpha);
    drawRabbits(pos);
    drawSparkles(firstSparkles.data(), secondSparkles.data(), page, alpha);
    brvPerspective3D();
    dlLoadIdentity();
}

// Line i pops in over i/7 to i/7 + 1/6 of its page; on the last page the
// lines finish early, before the closing fade, which the text runs from
// 0.986 to 0.997 rather than with the picture's alpha.
void ProgrammeScene::drawText(int page, float pos, float alpha) {
    float frac = std::fmod(pos * kPages, 1.0f);
    if (page == kPages - 1) frac *= 1.1f;
    const float lineAlpha = pos > 0.5f ? 1 - linearRamp(pos, 0.986f, 0.997f) : alpha;
    for (int i = 0; i < kLinesPerPage; ++i) {
        const float t0 = i * 0.14285715f;
        const float t1 = t0 + 0.16666667f;
        textFont->writeShrinking(programmeLines[page * kLinesPerPage + i], 0.07f, 0.75f - 0.07f * i, 1.0f, frac,
                                 t0, t1, lineAlpha);
    }
}
