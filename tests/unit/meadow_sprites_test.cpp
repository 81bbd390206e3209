// The drifting meadow scenery and the sparkle populations, without a context:
// their random draws in order, rebirth at the strip's end and at the end of a
// life, and the two populations' roles. Expected values come from the
// generator's formula worked by hand in single precision.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scenes/drift_scenery.h"
#include "scenes/invitation_scene.h"
#include "scenes/sparkle_populations.h"
#include "toolkit/random.h"

using namespace KORVANE_BRENVALIS;

namespace {

// For values worked by hand from random draws. Coordinates that the code sets to a constant are
// compared exactly instead.
constexpr float kTolerance = 1e-6f;

// Seed 1 gives 41 first, and 41 * 0.00005 = 0.00205, so the speck's size is 0.005 + 0.005 *
// 0.00205 = 0.00501025. Both sprites share one run of draws: a changed order or an extra draw in
// the speck also shifts the tree's values.
TEST(DriftScenery, ScatterDrawsSizeThenDepthThenX) {
    seedRandom(1);
    DriftSprite speck, tree;
    speck.scatterSpeck();
    EXPECT_NEAR(speck.size, 0.00501025f, kTolerance);
    EXPECT_NEAR(speck.position.z, 3.7395675f, kTolerance);
    EXPECT_NEAR(speck.position.x, -1.8513303f, kTolerance);
    EXPECT_EQ(speck.position.y, -0.21f);
    tree.scatterTree(2.1f);
    // The tree starts at the fourth draw, 26500, of which 6500 counts: 0.12 + 0.12 * 0.325 =
    // 0.159. Its depth takes the fifth, 19169: 2.1 + 0.5 + 2 * 0.95845 = 4.5169.
    EXPECT_NEAR(tree.size, 0.159f, kTolerance);
    EXPECT_NEAR(tree.position.z, 4.5169001f, kTolerance);
    EXPECT_NEAR(tree.position.x, 2.8906198f, kTolerance);
    EXPECT_EQ(tree.position.y, 0.0f);
}

TEST(DriftScenery, RebornAtTheStartInTheStepThatCrossesTheEnd) {
    DriftSprite speck;
    speck.size = 0.5f;
    speck.position = Vector3(5.04f, -0.21f, 1.0f);
    speck.advanceSpeck();  // lands exactly on 5.05: still on the strip
    EXPECT_EQ(speck.position.x, 5.05f);
    EXPECT_EQ(speck.size, 0.5f);
    // Seeded just before the step that crosses the end, so the redrawn size and depth are known.
    // The x is not random in a rebirth: it is the strip's start, unlike in a scatter.
    seedRandom(7);
    speck.advanceSpeck();
    EXPECT_EQ(speck.position.x, -5.05f);
    EXPECT_EQ(speck.position.y, -0.21f);
    EXPECT_NEAR(speck.size, 0.00501525f, kTolerance);
    EXPECT_NEAR(speck.position.z, 3.5279551f, kTolerance);

    // Single-precision steps of 0.01 first pass 5.05 in step 1010.
    DriftSprite walker;
    walker.position = Vector3(-5.05f, -0.21f, 0);
    // In exact arithmetic 1010 steps of 0.01 would land on 5.05, which still counts as on the
    // strip. The outcome therefore hangs on the accumulated float rounding, and a different step
    // or another way of adding it up would move the rebirth.
    for (int step = 1; step <= 1009; ++step) walker.advanceSpeck();
    EXPECT_GT(walker.position.x, 5.04f);
    walker.advanceSpeck();
    EXPECT_EQ(walker.position.x, -5.05f) << "reborn in step 1010";
}

TEST(DriftScenery, ATreeIsRebornInItsOwnLayer) {
    seedRandom(3);
    for (int rebirth = 0; rebirth < 200; ++rebirth) {
        DriftSprite tree;
        // Only 0.001 short of the end, so the single step below forces a rebirth in every round.
        // Layer 4.1 must then give depths from 4.1 + 0.5 up to, but not including, 4.1 + 2.5.
        tree.position = Vector3(5.049f, 0, 0);
        tree.advanceTree(4.1f);
        EXPECT_EQ(tree.position.x, -5.05f);
        EXPECT_GE(tree.position.z, 4.6f);
        EXPECT_LT(tree.position.z, 6.6f);
        EXPECT_GE(tree.size, 0.12f);
        EXPECT_LT(tree.size, 0.24f);
    }
}

TEST(DriftScenery, InvitationScattersSpecksThenTheTreeLayersInOrder) {
    seedRandom(1);
    // The constructor does the scattering, so the seed has to be set before the scene exists.
    InvitationScene scene;
    ASSERT_EQ(scene.specks.size(), 1400u);
    EXPECT_NEAR(scene.specks[0].position.x, -1.8513303f, kTolerance);
    // Tree layer 0 draws after all 1400 x 3 speck draws; layer 1 after layer 0.
    EXPECT_NEAR(scene.trees[0][0].size, 0.23209798f, kTolerance);
    EXPECT_NEAR(scene.trees[0][0].position.z, 0.6547f, kTolerance);
    EXPECT_NEAR(scene.trees[0][0].position.x, 1.63619995f, kTolerance);
    // Layer 0 uses five trees of three draws each after the 4200 of the specks, so this tree
    // begins with draw 4216.
    EXPECT_NEAR(scene.trees[1][0].position.z, 3.9200997f, kTolerance);
    EXPECT_NEAR(scene.trees[1][0].position.x, -4.9782901f, kTolerance);
    for (const auto& layer : scene.trees) EXPECT_EQ(layer.size(), 5u);
}

TEST(Sparkles, SpawnOnTheRingInDrawOrder) {
    seedRandom(1);
    // Two slots, so that spawning into slot 1 also shows that slot 0 is left alone.
    std::vector<Sparkle> population(2);
    spawnSparkle(population.data(), 1);
    const Sparkle& s = population[1];
    EXPECT_FALSE(population[0].alive);
    EXPECT_TRUE(s.alive);
    EXPECT_NEAR(s.position.x, 0.96930104f, kTolerance);
    EXPECT_NEAR(s.position.y, 0.50604516f, kTolerance);
    EXPECT_EQ(s.position.z, 0.0f);
    EXPECT_NEAR(s.velocity.x, -0.00040184089f, kTolerance);
    EXPECT_NEAR(s.velocity.y, 0.0009020422f, kTolerance);
    EXPECT_NEAR(s.life, 0.097507f, kTolerance);
    EXPECT_EQ(s.initialLife, s.life);
    EXPECT_NEAR(s.size, 0.025724f, kTolerance);
    EXPECT_NEAR(s.brightness, 0.57217f, kTolerance);
    EXPECT_NEAR(s.angle, -0.01284f, kTolerance);
    EXPECT_NEAR(s.spin, -0.0026696f, kTolerance) << "an even draw turns the spin negative";
}

// Starts each test with a first population that is fully alive and a second that is entirely dead.
// The renewing role hangs on the global firstSparklesRenew, not on the vectors, so a test swaps
// the roles by changing that flag.
class SparkleRoles : public ::testing::Test {
protected:
    void SetUp() override {
        firstSparklesRenew = true;
        seedRandom(5);
        for (int j = 0; j < kSparkleCount; ++j) spawnSparkle(first.data(), j);
    }
    // The flag outlives the fixture; left false, it would carry the swapped roles into whatever
    // test runs next.
    void TearDown() override { firstSparklesRenew = true; }

    static int aliveIn(const std::vector<Sparkle>& population) {
        int count = 0;
        for (const Sparkle& s : population) count += s.alive ? 1 : 0;
        return count;
    }
    void steps(int count, int page = 0) {
        for (int i = 0; i < count; ++i) stepSparkles(first.data(), second.data(), page, 0.3f);
    }

    // Written with = because a default member initializer cannot take its arguments in
    // parentheses.
    std::vector<Sparkle> first = std::vector<Sparkle>(kSparkleCount);
    std::vector<Sparkle> second = std::vector<Sparkle>(kSparkleCount);
};

TEST_F(SparkleRoles, TheRenewingPopulationIsRebornInTheStepItsLifeRunsOut) {
    // A step costs 0.001 of life: the first leaves 0.0005, and the second would go below zero, so
    // that is where the rebirth must happen.
    first[0].life = 0.0015f;
    first[0].initialLife = 0.0015f;
    steps(1);
    EXPECT_NEAR(first[0].life, 0.0005f, kTolerance);
    const Vector3 before = first[0].position;
    steps(1);
    EXPECT_TRUE(first[0].alive);
    EXPECT_GE(first[0].life, 0.04f) << "reborn with a fresh life";
    EXPECT_EQ(first[0].life, first[0].initialLife);
    EXPECT_FALSE(first[0].position.x == before.x && first[0].position.y == before.y);
    // Longer than the longest life of 100 steps, so each sparkle has been reborn at least once and
    // the count must still be full.
    steps(200);
    EXPECT_EQ(aliveIn(first), kSparkleCount);
    EXPECT_EQ(aliveIn(second), 0);
}

TEST_F(SparkleRoles, AfterTheSwapTheSecondBurstsAndTheFirstDiesOut) {
    // Ages the first population a little. A fresh life is at least 0.04, so after these 10 steps
    // and the one after the swap none has run out yet.
    steps(10);
    firstSparklesRenew = false;
    steps(1, 1);
    EXPECT_EQ(aliveIn(second), kSparkleCount) << "every dead sparkle of the second is reborn at once";
    EXPECT_EQ(aliveIn(first), kSparkleCount) << "living sparkles keep going until their life runs out";
    // The first population has now spent 51 steps, or 0.051 of life. Lives start between 0.04 and
    // about 0.1, so some have run out and others have not.
    steps(40, 1);
    EXPECT_GT(aliveIn(first), 0);
    EXPECT_LT(aliveIn(first), kSparkleCount) << "those whose life ran out stay dead";
    steps(100, 1);
    EXPECT_EQ(aliveIn(first), 0) << "no life lasts beyond 100 steps";
    EXPECT_EQ(aliveIn(second), kSparkleCount);
    for (const Sparkle& s : second) {
        ASSERT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.y));
        EXPECT_EQ(s.position.z, 0.0f);
    }
}

}  // namespace
