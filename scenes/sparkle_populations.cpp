/*
 * Ages, moves and draws two equally long arrays of sparkles that the caller owns; the one thing
 * kept here between calls is the flag that says which array renews. Each step takes life off a
 * sparkle, then moves it, respawns it or marks it dead. The page picks the flow field while
 * stepping and the four pictures while drawing, and drawing changes no record.
 */
#include "scenes/sparkle_populations.h"

#include <SDL2/SDL_opengl.h>

#include <cmath>

#include "draw/draw_layer.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

// Page 0 does not flip this, because highestPageShown already starts at 0; page 1 is the first to
// hand renewal to the second population.
bool firstSparklesRenew = true;

namespace {
constexpr float kTwoPi = 6.283184f;
constexpr float kPi = 3.141592f;
constexpr float kLifePerStep = 0.001f;
constexpr float kFlowScale = 0.001f;
constexpr float kDriftX = 0.002f;
constexpr int kHalf = kSparkleCount / 2;

// Indices 0..499 and 500..999 of each population, per page.
constexpr const char* kPictures[kSparklePages][4] = {
    {"star1.png", "star2.png", "star1.png", "star2.png"},
    {"star1.png", "star2.png", "star5.png", "part1.png"},
    {"part3.png", "part4.png", "star5.png", "part1.png"},
    {"part3.png", "part4.png", "star1.png", "star3.png"},
    {"part3.png", "star6.png", "star1.png", "star3.png"},
};

// The flow shifts the position and leaves the velocity alone, so its push does not build up. Its
// components lie between -1 and 1 and add at most 0.001 per step, less than the steady leftward
// drift, which comes to 0.2 over 100 steps.
void moveSparkle(Sparkle& sparkle, const Vector3& flow) {
    sparkle.position += sparkle.velocity + flow * kFlowScale;
    sparkle.position.x -= kDriftX;
    sparkle.angle += sparkle.spin;
}

void drawSparkle(const Sparkle& s, float alpha) {
    Matrix turn;
    turn.makeRotation(0, 0, s.angle);
    // With an initial life of 0.1 the half-width is near 0 at birth, equals size when 0.05 is left
    // and is near 0 again at the end. Callers must pass live sparkles only: a record never spawned
    // has initialLife 0, a zero divisor.
    const float h = std::sin(s.life / s.initialLife * kPi) * s.size;
    dlColor4f(1, 1, 1, alpha * s.brightness);
    // Each offset is turned before the position is added, so the sparkle spins about its own
    // centre.
    const Vector3 corners[4] = {s.position + Vector3(-h, -h, 0) * turn, s.position + Vector3(h, -h, 0) * turn,
                                s.position + Vector3(h, h, 0) * turn, s.position + Vector3(-h, h, 0) * turn};
    dlTexCoord2f(0, 1);
    dlVertex3fv(&corners[0].x);
    dlTexCoord2f(1, 1);
    dlVertex3fv(&corners[1].x);
    dlTexCoord2f(1, 0);
    dlVertex3fv(&corners[2].x);
    dlTexCoord2f(0, 0);
    dlVertex3fv(&corners[3].x);
}

// While the layer discards, only the last sparkle's colour and coordinate
// stay with it, so only that one is made.
void drawBatch(const Sparkle* sparkles, int from, int to, const char* picture, float alpha) {
    dlBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(brvGetTexture(picture)->getID()));
    if (dlIsDiscarding()) {
        for (int j = to - 1; j >= from; --j) {
            if (!sparkles[j].alive) continue;
            drawSparkle(sparkles[j], alpha);
            return;
        }
        return;
    }
    dlBegin(DL_QUADS);
        for (int j = from; j < to; ++j)
            if (sparkles[j].alive) drawSparkle(sparkles[j], alpha);
    dlEnd();
}
}  // namespace

// Every draw has its own statement because C++ leaves the evaluation order of function arguments
// open, and because a cosine and its sine must share one angle.
void spawnSparkle(Sparkle* population, int index) {
    Sparkle& s = population[index];
    s.alive = true;
    const float ringAngle = randomRange(0, kTwoPi);
    const float radius = randomRange(0.1f, 0.5f);
    const float heading = randomRange(0, kTwoPi);
    s.position = Vector3(0.5f, 0.5f, 0) + Vector3(std::cos(ringAngle), std::sin(ringAngle), 0) * radius;
    const float speed = randomRange(0.0005f, 0.002f);
    s.velocity = Vector3(std::cos(heading), std::sin(heading), 0) * speed;
    s.life = s.initialLife = randomRange(0.04f, 0.1f);
    s.size = randomRange(0.01f, 0.03f);
    s.brightness = randomRange(0.4f, 0.7f);
    s.angle = randomRange(-0.2f, 0.2f);
    const float sign = randomInt() % 2 == 1 ? 1.0f : -1.0f;
    s.spin = randomRange(0.002f, 0.005f) * sign;
}

// At t = 0 and p = (0.5, 0.5) the phases are 5.6 and 6.6, giving a flow of about (0.78, 0.95).
Vector3 sparkleFlowLinear(float t, Vector3 p) {
    return Vector3(std::cos(3.2f * p.x + 7 * t + 8 * p.y), std::cos(9.2f * p.x + 11 * t + 4 * p.y), 0);
}

Vector3 sparkleFlowNested(float t, Vector3 p) {
    return Vector3(std::cos(std::cos(8.2f * p.x) + 4 * p.y + 17 * t),
                   std::cos(std::cos(4.2f * p.x) + 6.74f * p.y + 4 * t), 0);
}

Vector3 sparkleFlowTwisted(float t, Vector3 p) {
    return Vector3(std::cos(3 * std::cos(16 * t + 4 * p.y) + std::cos(8.2f * p.x) + 17 * t),
                   std::cos(1.6f * std::cos(4.2f * p.x + 11 * t) + 4 * t + 6.74f * p.y), 0);
}

Vector3 firstSparkleFlow(int page, float t, Vector3 p) {
    if (page >= 0 && page <= 3) return sparkleFlowLinear(t, p);
    if (page == 4) return sparkleFlowNested(t, p);
    return Vector3(0, 0, 0);
}

Vector3 secondSparkleFlow(int page, float t, Vector3 p) {
    if (page >= 0 && page <= 2) return sparkleFlowTwisted(t, p);
    if (page == 3 || page == 4) return sparkleFlowNested(t, p);
    return Vector3(0, 0, 0);
}

// A sparkle whose life runs out is reborn in that same step if its
// population renews, else it dies; a dead one's life keeps falling, so the
// first step after the roles turn towards a population respawns all its dead.
void stepSparkles(Sparkle* first, Sparkle* second, int page, float t) {
    // Life falls before the test, so an all-zero record reaches -0.001 on its first step and
    // counts as run out. A respawned sparkle is not moved until the next step, so it first shows
    // on its birth ring.
    for (int j = 0; j < kSparkleCount; ++j) {
        Sparkle& a = first[j];
        Sparkle& b = second[j];
        a.life -= kLifePerStep;
        b.life -= kLifePerStep;
        if (a.life < 0) {
            if (firstSparklesRenew) spawnSparkle(first, j);
            else a.alive = false;
        } else {
            moveSparkle(a, firstSparkleFlow(page, t, a.position));
        }
        if (b.life < 0) {
            if (firstSparklesRenew) b.alive = false;
            else spawnSparkle(second, j);
        } else {
            moveSparkle(b, secondSparkleFlow(page, t, b.position));
        }
    }
}

const char* sparklePicture(int page, int batch) { return kPictures[page][batch]; }

void drawSparkles(const Sparkle* first, const Sparkle* second, int page, float alpha) {
    if (page < 0 || page >= kSparklePages) return;
    // With blending on, order matters: the second population is laid over the first.
    drawBatch(first, 0, kHalf, kPictures[page][0], alpha);
    drawBatch(first, kHalf, kSparkleCount, kPictures[page][1], alpha);
    drawBatch(second, 0, kHalf, kPictures[page][2], alpha);
    drawBatch(second, kHalf, kSparkleCount, kPictures[page][3], alpha);
}
