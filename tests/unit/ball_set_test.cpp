// The opening scene's ten balls: what they take from the show's generator,
// and where the music puts them.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(BallSet, MusicPositionPlacesEveryBall) {
    seedRandom(1);
    BallSet balls;
    balls.items[0].base = KORVANE_BRENVALIS::Vector(1.0f, 2.0f, 3.0f);
    moveBallsWithMusic(balls, 0.0f);
    // Ball 0 at time 0: side -1, radii 2.7 and 3.4, no phase.
    EXPECT_FLOAT_EQ(balls.items[0].x, 1.0f - 2.7f);
    EXPECT_FLOAT_EQ(balls.items[0].y, 2.0f);
    EXPECT_FLOAT_EQ(balls.items[0].z, 3.0f);

    const float t = 12345.0f;
    moveBallsWithMusic(balls, t);
    // Ball 3: side +1, radii fmod(5, 5) + 0.7 and fmod(6, 4) + 0.4, phase 1.2.
    const Ball& ball = balls.items[3];
    const float slanted = 0.7f * std::sin(t * 0.002f + 1.2f) - 2.4f * std::sin(t * 0.0025f + 1.2f);
    EXPECT_NEAR(ball.x, 0.7f * std::cos(t * 0.0025f + 1.2f) - 2.4f * std::sin(t * 0.0016666667f + 1.2f), 1e-5f);
    EXPECT_NEAR(ball.y, slanted, 1e-5f);
    EXPECT_EQ(ball.y, ball.z);
}

}  // namespace
