// The opening scene's ten balls: what they take from the show's generator,
// and where the music puts them.
#include <gtest/gtest.h>

#include "gpu/metaball_grid.h"
#include "scenes/metaball_scene.h"
#include "toolkit/random.h"

namespace {

// The generator's own recurrence, written out again to check the draws against.
class ExpectedDraws {
public:
    explicit ExpectedDraws(unsigned seed) : state(seed) {}
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }

private:
    unsigned state;
};

TEST(BallSet, TenBallsFromFiftyDraws) {
    for (unsigned seed : {1u, 666u, 51901u}) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        const BallSet balls;
        ExpectedDraws draws(seed);
        ASSERT_EQ(balls.count, 10);
        ASSERT_EQ(balls.items.size(), 10u);
        for (const Ball& ball : balls.items) {
            const int r1 = draws.next(), r2 = draws.next(), r3 = draws.next(), r4 = draws.next(), r5 = draws.next();
            EXPECT_FLOAT_EQ(ball.strength, (r1 % 10) * 0.1f + 0.15f);
            EXPECT_EQ(ball.x, r2 % 16 - 8);
            EXPECT_EQ(ball.y, r3 % 16 - 8);
            EXPECT_EQ(ball.z, r4 % 16 - 8);
            EXPECT_FLOAT_EQ(ball.spare, (r5 % 100) * 0.08f - 4.0f);
            EXPECT_GE(ball.strength, 0.15f);
            EXPECT_LE(ball.strength, 1.05f + 1e-6f);
            EXPECT_EQ(ball.base.x, 0.0f);
            EXPECT_EQ(ball.base.y, 0.0f);
            EXPECT_EQ(ball.base.z, 0.0f);
        }
        EXPECT_EQ(randomInt(), draws.next()) << "exactly 50 numbers drawn";
    }
}

// Where each ball sits at two music positions, worked out in double precision
// from the motion's definition: x = s·R1·cos(tC + φ) − R2·sin(tA + φ) and
// y = z = s·R1·sin(tB + φ) − R2·sin(tC + φ), with side s = −1 for even balls,
// R1 = (i + 2) mod 5 + 0.7, R2 = (i + 3) mod 4 + 0.4 and φ = 0.4·i, all
// added to the ball's base.
TEST(BallSet, MusicPositionPlacesEveryBall) {
    struct Offset {
        float x, yz;
    };
    struct Case {
        float musicMs;
        Offset balls[10];
    };
    const Case cases[] = {
        {1000.0f,
         {{-1.22130f, -4.48991f}, {-3.94437f, 2.40351f}, {3.76638f, -1.35360f}, {-1.24521f, 1.23074f},
          {1.40134f, 3.53443f}, {-0.36864f, -1.65235f}, {0.42804f, 4.89636f}, {4.93347f, -2.68453f},
          {2.77532f, 2.49075f}, {2.01167f, -1.00029f}}},
        {15000.0f,
         {{-2.19666f, 3.34020f}, {3.51996f, -3.22470f}, {-4.74309f, 1.92374f}, {-1.72443f, -2.17066f},
          {-3.66925f, -3.66220f}, {-0.99833f, 1.09939f}, {1.10615f, -4.21237f}, {-5.12572f, 3.38293f},
          {0.44058f, -1.16096f}, {-1.51519f, 1.49276f}}},
    };
    seedRandom(1);
    BallSet balls;
    for (Ball& ball : balls.items) ball.base = KORVANE_BRENVALIS::Vector(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases) {
        moveBallsWithMusic(balls, c.musicMs);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(testing::Message() << "ball " << i << " at " << c.musicMs << " ms");
            EXPECT_NEAR(balls.items[i].x, 1.0f + c.balls[i].x, 1e-4f);
            EXPECT_NEAR(balls.items[i].y, 2.0f + c.balls[i].yz, 1e-4f);
            EXPECT_NEAR(balls.items[i].z, 3.0f + c.balls[i].yz, 1e-4f);
        }
    }
}

}  // namespace
