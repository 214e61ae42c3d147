/*
 * Steps the started game 36,000 times by 1/60 s and divides those 600 simulated seconds by the
 * median wall time.
 */
#include "Bench.h"
#include "BenchGame.h"
#include "engine/core/App.h"

BENCH_FIGURE("empty_sim_speedup",
             "simulated seconds per wall second, headless 60 fps, nothing on the board") {
    engine::App& app = bench::StartedGame();
    const int frames = 60 * 600;  // ten simulated minutes
    double wall = bench::MedianSeconds(5, [&] {
        for (int i = 0; i < frames; ++i)
            app.Step(1.0f / 60.0f);
    });
    return (frames / 60.0) / wall;
}
