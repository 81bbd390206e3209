// The ten balls of the opening scene's blob, drawn from the show's generator.
#include "gpu/metaball_grid.h"
#include "toolkit/random.h"

BallSet::BallSet() : items(ballCount) {
    for (Ball& ball : items) {
        const int r1 = randomInt();
        const int r2 = randomInt();
        const int r3 = randomInt();
        const int r4 = randomInt();
        const int r5 = randomInt();
        ball.strength = static_cast<float>(r1 % 10) * 0.1f + 0.15f;
        ball.x = static_cast<float>(r2 % 16 - 8);
        ball.y = static_cast<float>(r3 % 16 - 8);
        ball.z = static_cast<float>(r4 % 16 - 8);
        ball.spare = static_cast<float>(r5 % 100) * 0.08f - 4.0f;
    }
}
