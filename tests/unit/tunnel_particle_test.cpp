// The tunnel's particles: births from the show's random stream, their flight
// and rebirth, the speed-up over the scene, and the quads they draw.
#include <gtest/gtest.h>

#include "scenes/particle_tunnel_scene.h"
#include "scenes/tunnel_particle.h"
#include "toolkit/random.h"

using KORVANE_BRENVALIS::Vector3;

namespace {

// The values compared after a birth; initialLife is left out because it must equal life.
struct Birth {
    float x, y, z, brightness, size, startAngle, endAngle, speed, life;
};

// Worked out independently (the generator's recurrence in single precision) from seed 2026.
constexpr Birth kFirstBirth = {-0.2878264f, 0.85113f, -4.3773f, 0.73041f, 0.02001485f,
                               -0.2636f,    -0.85311f, 0.026804f, 0.132335f};
// Particle 7 takes draws 71 to 80. Its end angle lies above its start angle, where particle 0's
// lies below.
constexpr Birth kEighthBirth = {-0.6702089f, 0.2823086f, -5.4477f, 0.699465f, 0.03064135f,
                                -0.05450001f, 0.43775f,  0.020748f, 0.1245f};
constexpr int kFirstDrawAfterTheField = 11006;  // draw 7001 from seed 2026

// The tolerances follow the size of the values: floats between 4 and 8 are about 4.8e-7 apart, so
// a z near -5.4 needs more room than a size near 0.03. initialLife is a copy of life and has to
// match exactly.
void expectBirth(const TunnelParticle& p, const Birth& b) {
    EXPECT_NEAR(p.position.x, b.x, 2e-6f);
    EXPECT_NEAR(p.position.y, b.y, 2e-6f);
    EXPECT_NEAR(p.position.z, b.z, 2e-6f);
    EXPECT_NEAR(p.brightness, b.brightness, 1e-6f);
    EXPECT_NEAR(p.size, b.size, 1e-7f);
    EXPECT_NEAR(p.startAngle, b.startAngle, 1e-6f);
    EXPECT_NEAR(p.endAngle, b.endAngle, 1e-6f);
    EXPECT_NEAR(p.speed, b.speed, 1e-7f);
    EXPECT_NEAR(p.life, b.life, 1e-6f);
    EXPECT_EQ(p.initialLife, p.life);
}

TEST(TunnelParticle, TheFieldIsBornFromTheRandomStreamInOrder) {
    // Has to come before the scene is built, since its constructor draws the births.
    seedRandom(2026);
    const ParticleTunnelScene tunnel;
    ASSERT_EQ(tunnel.particleField().size(), 700u);
    {
        SCOPED_TRACE("particle 0");
        expectBirth(tunnel.particleField()[0], kFirstBirth);
    }
    {
        SCOPED_TRACE("particle 7, the first to turn the other way");
        expectBirth(tunnel.particleField()[7], kEighthBirth);
    }
    // 700 particles at ten draws each use up 7000, so the next number must be draw 7001. One draw
    // more or less would shift everything that later reads the stream.
    EXPECT_EQ(randomInt(), kFirstDrawAfterTheField) << "ten draws per particle, none more";
}

// initialLife stays 0.15 whatever life is passed, so a small life means a particle near its end.
TunnelParticle flying(float z, float life, float speed = 0.03f) {
    TunnelParticle p{};
    p.position = Vector3(1.0f, 0.5f, z);
    p.speed = speed;
    p.life = life;
    p.initialLife = 0.15f;
    return p;
}

TEST(TunnelParticle, RebornInTheSameStepWhenLifeRunsOutOrItPassesTheViewer) {
    struct Case {
        const char* what;
        float z, life;
        bool reborn;
    };
    // A step takes 0.001 off life before testing it: 0.0005 falls to -0.0005 and is reborn, 0.001
    // falls to 0 and flies on. z is tested before the advance, so 6.99 may move to 7.02 and
    // survive this step.
    const Case cases[] = {
        {"life runs out", 1.0f, 0.0005f, true},
        {"passed z 7 with life left", 7.01f, 0.15f, true},
        {"both at once", 7.5f, 0.0005f, true},
        {"life exactly used up is not below 0", 1.0f, 0.001f, false},
        {"just short of z 7", 6.99f, 0.15f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded again for each case, so that a rebirth yields the first birth and a flight leaves
        // the first draw untouched.
        seedRandom(2026);
        TunnelParticle p = flying(c.z, c.life);
        EXPECT_EQ(p.step(0.0f), c.reborn);
        if (c.reborn) {
            expectBirth(p, kFirstBirth);  // born where it would be born anew; no advance in that step
        } else {
            EXPECT_FLOAT_EQ(p.position.z, c.z + 0.03f);
            EXPECT_FLOAT_EQ(p.life, c.life - 0.001f);
            EXPECT_EQ(randomInt(), 6654) << "no draw while flying";  // the first draw from seed 2026
        }
    }
}

TEST(TunnelParticle, FlightIsOneTwoAndThreeTimesAsFastOverTheScene) {
    struct Case {
        float pos, advance;
    };
    // The factor is 1, 2 and 3 at 0, 0.5 and 1, so the base speed of 0.03 advances z by 0.03, 0.06
    // and 0.09.
    for (const Case c : {Case{0.0f, 0.03f}, Case{0.5f, 0.06f}, Case{1.0f, 0.09f}}) {
        SCOPED_TRACE(c.pos);
        EXPECT_FLOAT_EQ(tunnelSpeedUp(c.pos), c.advance / 0.03f);
        TunnelParticle p = flying(6.99f, 0.15f);
        p.step(c.pos);
        EXPECT_NEAR(p.position.z, 6.99f + c.advance, 1e-6f) << "may end up to 0.12 beyond z 7";
    }
}

TEST(TunnelParticle, TwinklesTwiceAndTurnsAndBackOverItsLife) {
    TunnelParticle p = flying(0.0f, 0.12f);
    // Three different coordinates, so that mixed-up axes show.
    p.position = Vector3(1.0f, 2.0f, 3.0f);
    p.initialLife = 0.12f;
    p.brightness = 0.8f;
    p.size = 0.1f;
    p.startAngle = 0.0f;
    p.endAngle = 1.5707963f;
    const Vector3 right(1, 0, 0), up(0, 1, 0);
    // The age comes from the life left: 0.10 of 0.12 is a sixth through. Opacity is 0 at birth,
    // mid-life and death, which leaves two flashes between. A quarter turn takes the corner (-0.1,
    // -0.1) to (0.1, -0.1), so size is half the quad's edge.
    struct Case {
        const char* when;
        float lifeLeft, opacity;
        float c1x, c1y;  // the bottom-left corner, relative to the centre
    };
    // Angle 0 at birth and death, 90 degrees counter-clockwise at mid-life.
    const Case cases[] = {
        {"birth", 0.12f, 0.0f, -0.1f, -0.1f},
        {"a sixth through", 0.10f, 0.8f * 0.5f, 0, 0},
        {"mid-life", 0.06f, 0.0f, 0.1f, -0.1f},
        {"five sixths through", 0.02f, 0.8f * 0.5f, 0, 0},
        {"death", 0.0f, 0.0f, -0.1f, -0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        p.life = c.lifeLeft;
        EXPECT_NEAR(p.twinkle(0.5f), c.opacity, 2e-6f);
        // A zero marks the rows that check opacity only.
        if (c.c1x == 0) continue;
        Vector3 corner[4];
        p.corners(right, up, corner);
        EXPECT_NEAR(corner[0].x - 1.0f, c.c1x, 1e-6f);
        EXPECT_NEAR(corner[0].y - 2.0f, c.c1y, 1e-6f);
        EXPECT_NEAR(corner[2].x - 1.0f, -c.c1x, 1e-6f) << "the opposite corner";
        EXPECT_NEAR(corner[2].y - 2.0f, -c.c1y, 1e-6f);
        // right and up have no z part, so the whole quad stays at the centre's depth.
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(corner[k].z, 3.0f);
    }
}

}  // namespace
