// The CPU side of the credits' particle clouds and the cow meadow's ribbons,
// without a context: one 16 ms step of a cloud kept emitting (about as full
// as it gets), the quads of that cloud, and one ribbon rebuilt and laid out
// as its five stripes. The credits run fifteen clouds, the meadow thirteen
// ribbons.
//     nice ninja -C build bench/clouds_and_ribbons_bench
//     build/bench/clouds_and_ribbons_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/path_emitter.h"
#include "geometry/rainbow_ribbon.h"
#include "toolkit/random.h"

namespace {

constexpr float kEmitting = 0.05f;

// A cloud that has emitted for 100 steps: births and deaths balance.
PathEmitter busyCloud() {
    seedRandom(666);
    PathEmitter cloud(0.0f, "star1.png");
    cloud.emitEnd = 1.0f;
    for (int i = 0; i < 100; ++i) cloud.step(kEmitting);
    return cloud;
}

int livingParticles(const PathEmitter& cloud) {
    int alive = 0;
    for (const PathParticle& p : cloud.particles) alive += p.alive ? 1 : 0;
    return alive;
}

void cloudStep(benchmark::State& state) {
    PathEmitter cloud = busyCloud();
    for (auto _ : state) {
        cloud.step(kEmitting);
        benchmark::DoNotOptimize(cloud.particles.data());
    }
    state.counters["alive"] = livingParticles(cloud);
}

void cloudQuads(benchmark::State& state) {
    const PathEmitter cloud = busyCloud();
    std::vector<ParticleVertex> vertices(PathEmitter::maxVertices);
    const KORVANE_BRENVALIS::Vector3 right(0.8f, 0.6f, 0), up(-0.6f, 0.8f, 0);
    int written = 0;
    for (auto _ : state) {
        written = cloud.writeQuads(right, up, 0.9f, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["vertices"] = written;
}

void ribbonShapeAndStripes(benchmark::State& state) {
    seedRandom(51901);
    RainbowRibbon ribbon;
    const float pos = ribbon.growStart + 0.5f * (ribbon.growEnd - ribbon.growStart);
    std::vector<RibbonVertex> stripe(RainbowRibbon::maxStripeVertices);
    for (auto _ : state) {
        const RibbonShape shape = ribbon.shape(pos);
        for (int k = 0; k < RainbowRibbon::stripeCount; ++k) ribbon.writeStripe(k, shape, 1.0f, stripe.data());
        benchmark::DoNotOptimize(stripe.data());
    }
}

BENCHMARK(cloudStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(cloudQuads)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ribbonShapeAndStripes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
