// sparkle_populations.h: two populations of sparkles swirling over the programme.
//
// What it is for: small textured sparkles in the unit space, born on a ring
// about the picture's centre, drifting and turning while they swell and
// shrink over a life of 40 to 100 steps. One population renews (a sparkle
// that runs out is reborn at once) while the other dies out; the process-wide
// firstSparklesRenew says which, and the programme flips it on every page it
// reaches for the first time, so each new page opens with a burst.
//
// Call order: spawn every sparkle of the first population once, leave the
// second all zero (it bursts into life when its turn comes); per fixed step
// of the owner's timer, stepSparkles; per frame, drawSparkles in the unit
// space with blending on, depth testing off and texturing on.
//
// The order of the random draws in spawnSparkle is fixed: later scenes'
// layouts depend on the one generator.
//
// What it does not do: allocate, or keep anything but the records and the
// flag. Pages outside 0..4 have no flow and no pictures and are not drawn.
#pragma once

#include "engine/brenvalis.h"

struct Sparkle {
    bool alive = false;
    KORVANE_BRENVALIS::Vector3 position;  // unit space, z stays 0
    KORVANE_BRENVALIS::Vector3 velocity;  // per step
    float size = 0.0f;                    // largest half-width
    float life = 0.0f;                    // falls by 0.001 per step, dead or alive
    float initialLife = 0.0f;
    float brightness = 0.0f;              // factor on the scene's alpha
    float angle = 0.0f;                   // radians about the view axis
    float spin = 0.0f;                    // radians per step
};

constexpr int kSparkleCount = 1000;
constexpr int kSparklePages = 5;

// True while the first population renews and the second dies out. Starts
// true; only the programme flips it, once per newly reached page, so it
// keeps its value when the show is scrubbed back.
extern bool firstSparklesRenew;

// A new sparkle at population[index]: on a ring of radius 0.1..0.5 about
// (0.5, 0.5), with a random heading, speed, life, size, brightness and spin.
void spawnSparkle(Sparkle* population, int index);

// The flow fields, in units of 1/0.001 per step; t is the scene's position.
KORVANE_BRENVALIS::Vector3 sparkleFlowLinear(float t, KORVANE_BRENVALIS::Vector3 p);
KORVANE_BRENVALIS::Vector3 sparkleFlowNested(float t, KORVANE_BRENVALIS::Vector3 p);
KORVANE_BRENVALIS::Vector3 sparkleFlowTwisted(float t, KORVANE_BRENVALIS::Vector3 p);
// Linear on pages 0..3, nested on page 4, zero elsewhere.
KORVANE_BRENVALIS::Vector3 firstSparkleFlow(int page, float t, KORVANE_BRENVALIS::Vector3 p);
// Twisted on pages 0..2, nested on 3 and 4, zero elsewhere.
KORVANE_BRENVALIS::Vector3 secondSparkleFlow(int page, float t, KORVANE_BRENVALIS::Vector3 p);

// One fixed step of both populations (kSparkleCount each), index by index.
void stepSparkles(Sparkle* first, Sparkle* second, int page, float t);

// The four batches: first 0..499, first 500..999, second 0..499, second
// 500..999, each with its picture for the page.
void drawSparkles(const Sparkle* first, const Sparkle* second, int page, float alpha);

// The picture of a batch (0..3 in drawing order) on a page (0..4).
const char* sparklePicture(int page, int batch);
