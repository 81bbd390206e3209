// The opening scene's per-frame CPU work: the field over the 40-point lattice
// and the marching cubes over it, for the scene's ten balls at several show
// times, with the GL calls replaced by a sink that only counts.
// Five repetitions by default; --benchmark_repetitions=N overrides.
#include <benchmark/benchmark.h>

#include <vector>

#include "gpu/metaball_grid.h"
#include "scenes/metaball_scene.h"
#include "toolkit/random.h"

namespace {

class CountingSink : public SurfaceSink {
public:
    void beginCell() override { ++cells; }
    void triangle(const GridPoint&, const GridPoint&, const GridPoint&) override { ++triangles; }
    long cells = 0;
    long triangles = 0;
};

void evaluateAndPolygonize(benchmark::State& state) {
    // Every run gets the same strengths, whatever ran before it.
    seedRandom(1);
    BallSet balls;
    MetaballGrid grid(-10, 10, 10, 10, -10, -10, 0.5f, -0.5f, -0.5f);
    grid.attachBalls(&balls, 0.3f);
    moveBallsWithMusic(balls, static_cast<float>(state.range(0)));
    CountingSink sink;
    for (auto _ : state) {
        grid.evaluate();
        grid.polygonize(sink);
    }
    state.counters["triangles/frame"] =
        benchmark::Counter(static_cast<double>(sink.triangles), benchmark::Counter::kAvgIterations);
}

// Show times in milliseconds across the scene's 20 s.
BENCHMARK(evaluateAndPolygonize)
    ->Arg(5000)
    ->Arg(8000)
    ->Arg(12000)
    ->Arg(16000)
    ->Arg(19500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Five repetitions reported as aggregates unless the command line says
// otherwise: flags given later win, so the defaults go first.
int main(int argc, char** argv) {
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=5"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
