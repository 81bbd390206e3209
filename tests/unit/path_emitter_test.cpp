// The credits' particle clouds without a context: what a known seed builds,
// when a cloud gives birth, how long a particle lives, the quads it becomes.
#include "geometry/path_emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/random.h"

using KORVANE_BRENVALIS::Vector3;

namespace {

// Compares component by component. A tolerance of 0 demands equal values, for results that must
// come from the very same draws and arithmetic.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Counts the flags themselves instead of reading livingAfterStep, so the result does not depend on
// the emitter's own bookkeeping.
int aliveCount(const PathEmitter& emitter) {
    int alive = 0;
    for (const PathParticle& p : emitter.particles) alive += p.alive ? 1 : 0;
    return alive;
}

// The credits' first cloud: after the reseed one draw picks its picture, then
// the emitter draws its spin axis, spin rate, window and 15 curve points.
TEST(PathEmitter, FirstCreditsCloudFromSeed666) {
    seedRandom(666);
    randomInt();
    const PathEmitter emitter(0.0f, "star2.png");

    // Seeding again replays the same sequence, so the lines below must draw in the constructor's
    // order: one swapped draw would shift the values after it.
    seedRandom(666);
    randomInt();
    const Vector3 axis = randomDirection();
    const float rate = randomRange(300, 500);
    const float windowLength = randomRange(0.1f, 0.2f);
    CatmullRomPath expected;
    for (int i = 0; i < 15; ++i) {
        const float r = random01();
        // The radius is drawn in its own statement because C++ does not fix the order in which the
        // operands of a product are evaluated. The power pushes points outwards: r = 0.5 gives a
        // radius of about 3.48 out of 4.
        const Vector3 point = randomDirection() * (4 * std::pow(r, 0.2f));
        EXPECT_LE(point.length(), 4.0001f);
        expected.addPoint(point);
    }
    // Taken straight after the last curve point, so it is the 51st value from the seed.
    const int nextDraw = randomInt();
    expected.build();
    expected.resample(0, 1000);

    expectNear(emitter.spinAxis, axis, 0);
    EXPECT_NEAR(emitter.spinAxis.length(), 1.0f, 1e-6f);
    EXPECT_EQ(emitter.spinRate, rate);
    EXPECT_EQ(emitter.emitStart, 0.0f);
    EXPECT_EQ(emitter.emitEnd, windowLength);
    ASSERT_EQ(emitter.path.count(), 15);
    for (int i = 0; i < 15; ++i) expectNear(emitter.path.evaluatedPoints()[i], expected.evaluatedPoints()[i], 1e-5f);
    EXPECT_EQ(aliveCount(emitter), 0) << "a new cloud is empty";
    seedRandom(666);
    // One draw for the picture, two for the axis, one for the rate, one for the window and three
    // for each of 15 points make 50; without the picture's, 49 belong to the constructor.
    for (int i = 0; i < 1 + 2 + 1 + 1 + 15 * 3; ++i) randomInt();
    EXPECT_EQ(randomInt(), nextDraw) << "construction takes 49 draws";
}

TEST(PathEmitter, GivesBirthOnlyInsideItsWindow) {
    // The probe shows where the window falls. Its seed and start are repeated for each case below,
    // so those emitters get the same window.
    seedRandom(3);
    const PathEmitter probe(0.4f, "star1.png");
    const float start = probe.emitStart, end = probe.emitEnd;
    struct Case {
        float pos;
        int born;
    };
    // Both ends are exclusive: exactly at start or at end nothing is born, while any position
    // between them gives 50 births in one step.
    const Case cases[] = {
        {0.0f, 0}, {start, 0}, {start + 0.01f, 50}, {0.5f * (start + end), 50}, {end - 0.001f, 50}, {end, 0}, {0.95f, 0},
    };
    for (const Case& c : cases) {
        seedRandom(3);
        PathEmitter emitter(0.4f, "star1.png");
        emitter.step(c.pos);
        EXPECT_EQ(aliveCount(emitter), c.born) << "pos " << c.pos;
        EXPECT_EQ(emitter.nextIndex, c.born) << "pos " << c.pos;
    }
}

TEST(PathEmitter, FirstParticleTakesSevenDrawsInOrder) {
    PathEmitter emitter(0.0f, "part1.png");
    // Seeding after construction keeps the constructor's draws out of the count. The window is at
    // least 0.1 long, so 0.05 lies inside it.
    seedRandom(99);
    emitter.step(0.05f);

    seedRandom(99);
    const Vector3 position = emitter.path.evaluate(random01());
    // The root stays within 1, which caps the speed at 0.007; a draw of 0.25 gives k = 0.5 and a
    // speed of 0.0035.
    const float k = std::sqrt(random01());
    const Vector3 velocity = randomDirection() * 0.007f * k;
    const float life = randomRange(0.01f, 0.07f);
    const float size = randomRange(0.05f, 0.1f);
    const float brightness = randomRange(0.4f, 0.7f);

    const PathParticle& first = emitter.particles[0];
    ASSERT_TRUE(first.alive);
    expectNear(first.position, position, 0);
    expectNear(first.velocity, velocity, 1e-9f);
    EXPECT_LE(first.velocity.length(), 0.007f);
    EXPECT_EQ(first.life, life);
    // A newborn does not age in the step that bears it, so its life is still whole.
    EXPECT_EQ(first.initialLife, life);
    EXPECT_EQ(first.size, size);
    EXPECT_EQ(first.brightness, brightness);
    EXPECT_FALSE(emitter.particles[50].alive);
}

TEST(PathEmitter, LivingSlotsAreSkippedButTheCursorMovesOn) {
    PathEmitter emitter(0.0f, "part3.png");
    for (PathParticle& p : emitter.particles) {
        p.alive = true;
        p.life = p.initialLife = 1.0f;
    }
    // The particles were brought to life by hand, so the count that step relies on must be set to
    // match.
    emitter.livingAfterStep = PathEmitter::particleCount;
    // The 50 slots tried from here run over the end: 1990 + 50 - 2000 = 40.
    emitter.nextIndex = 1990;
    seedRandom(5);
    emitter.step(0.05f);
    EXPECT_EQ(emitter.nextIndex, 40) << "wraps past the last slot";
    EXPECT_EQ(randomInt(), 54) << "no birth, no draw: the first value from seed 5";
}

// The step looks through the slots only until it has met every living
// particle: one in the last slot ages like one in the first.
TEST(PathEmitter, EveryLivingParticleAgesOnceWhereverItsSlot) {
    PathEmitter emitter(0.0f, "part3.png");
    const int slots[] = {0, 3, 999, PathEmitter::particleCount - 1};
    for (int slot : slots) {
        PathParticle& p = emitter.particles[slot];
        p.alive = true;
        p.life = p.initialLife = 0.5f;
        p.position = Vector3(1, 2, 3);
        p.velocity = Vector3(0.25f, 0, 0);
    }
    // A smaller number would let the search stop before it reached the last slot.
    emitter.livingAfterStep = 4;
    emitter.step(0.9f);  // past the window: no births
    EXPECT_EQ(emitter.livingAfterStep, 4);
    for (int slot : slots) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(emitter.particles[slot].life, 0.5f - 0.001f);
        // On top of its velocity a particle drifts 0.005 along x per step: 1 + 0.25 + 0.005.
        expectNear(emitter.particles[slot].position, Vector3(1.25f + 0.005f, 2, 3), 1e-6f);
    }
    EXPECT_EQ(emitter.particles[1].life, 0.0f) << "a dead slot is left as it was";
}

// Each particle lives until the step in which its life first drops below 0,
// counted here by the same float subtraction, and does not move in that step.
TEST(PathEmitter, NoParticleOutlivesItsLife) {
    seedRandom(11);
    PathEmitter emitter(0.0f, "star1.png");
    emitter.step(0.05f);
    const std::vector<PathParticle> born(emitter.particles.begin(), emitter.particles.begin() + 50);

    // The longest life, 0.07 at 0.001 a step, ends after about 71 steps, so 80 outlast every
    // particle.
    for (int stepsTaken = 1; stepsTaken <= 80; ++stepsTaken) {
        emitter.step(0.9f);
        for (int i = 0; i < 50; ++i) {
            float life = born[i].life;
            int lifeSteps = 0;
            // A life of exactly 0 still counts as living. Rounding can decide whether one more
            // step fits, so the subtraction is repeated here instead of dividing.
            while (life >= 0) {
                life -= 0.001f;
                ++lifeSteps;
            }
            ASSERT_EQ(emitter.particles[i].alive, stepsTaken < lifeSteps) << "particle " << i << " step " << stepsTaken;
            if (stepsTaken == 1 && lifeSteps > 1) {
                const Vector3 moved = born[i].position + born[i].velocity + Vector3(0.005f, 0, 0);
                expectNear(emitter.particles[i].position, moved, 1e-6f);
            }
        }
    }
    EXPECT_EQ(aliveCount(emitter), 0);
}

TEST(PathEmitter, QuadsFaceTheGivenAxesAndSwellAtHalfLife) {
    PathEmitter emitter(0.0f, "star1.png");
    PathParticle& p = emitter.particles[7];
    p.alive = true;
    p.position = Vector3(1, 2, 3);
    p.initialLife = 0.04f;
    p.life = 0.02f;
    p.size = 0.1f;
    p.brightness = 0.5f;
    PathParticle& newborn = emitter.particles[1200];
    newborn = p;
    newborn.life = newborn.initialLife;

    std::vector<ParticleVertex> out(PathEmitter::maxVertices);
    const Vector3 right(0, 0, 1), up(0, 1, 0);
    // Two living particles make four vertices each. They are packed in slot order with no gaps for
    // dead slots: slot 7 fills the first four, slot 1200 the next.
    ASSERT_EQ(emitter.writeQuads(right, up, 0.8f, out.data()), 8);

    // Half life: the half-width is the whole size, sin(pi / 2) = 1.
    const float h = 0.1f;
    const Vector3 corners[4] = {{1, 2 - h, 3 - h}, {1, 2 - h, 3 + h}, {1, 2 + h, 3 + h}, {1, 2 + h, 3 - h}};
    const float s[4] = {0, 1, 1, 0}, t[4] = {1, 1, 0, 0};
    for (int c = 0; c < 4; ++c) {
        expectNear(Vector3(out[c].x, out[c].y, out[c].z), corners[c], 1e-6f);
        EXPECT_EQ(out[c].s, s[c]);
        EXPECT_EQ(out[c].t, t[c]);
        // The alpha is the particle's brightness times the opacity passed in: 0.5 * 0.8.
        EXPECT_FLOAT_EQ(out[c].a, 0.4f);
        EXPECT_EQ(out[c].r * out[c].g * out[c].b, 1.0f);
    }
    // At full life the sine is zero, so the quad shrinks to its centre, yet its four vertices are
    // still written.
    for (int c = 4; c < 8; ++c) expectNear(Vector3(out[c].x, out[c].y, out[c].z), Vector3(1, 2, 3), 1e-6f);
}

}  // namespace
