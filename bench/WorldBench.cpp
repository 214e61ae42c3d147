// The ball world's figures: the whole headless frame of a full board against a bare Bullet world
// with the same bodies, the board's heap allocations per frame, and how fast a full board
// simulates. Each figure runs in a fresh child process of this executable. With WORLD_BENCH_SPLIT=1 in the
// environment the frame figures also print, on standard error, how a second of frames divides between the
// physics world and the rest.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "Bench.h"
#include "BenchBoard.h"
#include "BulletReference.h"
#include "engine/core/App.h"
#include "engine/physics/BulletAllocCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/BallFactory.h"

namespace {

using bench::BenchBoard;

// A full board for the frame figures: factory 1 at `layoutLevel` with `balls` balls of levels 1
// to 8, played into steady play (every ball has entered and the pools are warm).
std::unique_ptr<BenchBoard> SteadyBoard(int layoutLevel, int balls) {
    auto board = std::make_unique<BenchBoard>();
    board->Fill(layoutLevel, balls, [](int i) { return 1 + i % 8; });
    board->Run(90.0);
    return board;
}

// Records, right before each of the game's physics steps, what the step starts from, and keeps
// the time that costs apart so it is not counted as the game's.
struct StepRecorder {
    bench::BareBulletWorld* twin = nullptr;
    double seconds = 0.0;

    static void Observe(void* user, const btDiscreteDynamicsWorld& world) {
        auto* self = static_cast<StepRecorder*>(user);
        const double t0 = bench::NowSeconds();
        self->twin->Record(world);
        self->seconds += bench::NowSeconds() - t0;
    }
};

// The seconds of one round: the game's frames (the recording taken off), the twin's steps, and,
// when asked, the game's physics world alone.
struct RoundTimes {
    double game = 0.0, twin = 0.0, physics = 0.0;
};

// One second of game frames, and the same fixed steps of the bare twin, each started from the
// state the game's step started from: the twin simulates the game's board as it played, its balls
// leaving, waiting and coming back included, so a ratio of the two measures what the game costs
// beyond the physics it needs. `physicsSeconds`, when given, is a running total of the physics
// world's time that the caller keeps.

RoundTimes PlayRound(BenchBoard& board, bench::BareBulletWorld& twin, StepRecorder& recorder,
                     double* physicsSeconds = nullptr) {
    RoundTimes times;
    twin.ClearRecording();
    recorder.seconds = 0.0;
    const double physicsBefore = physicsSeconds ? *physicsSeconds : 0.0;
    const double t0 = bench::NowSeconds();
    board.Run(1.0);
    times.game = bench::NowSeconds() - t0 - recorder.seconds;
    if (physicsSeconds) times.physics = *physicsSeconds - physicsBefore - recorder.seconds;
    for (int step = 0; step < twin.RecordedSteps(); ++step) {
        twin.StartStep(step);
        const double t1 = bench::NowSeconds();
        twin.Step();
        times.twin += bench::NowSeconds() - t1;
    }
    return times;
}

// The median over rounds of (one second of game frames) / (the same fixed steps of the bare twin).
double FrameVsBullet(int layoutLevel, int balls) {
    std::unique_ptr<BenchBoard> owned = SteadyBoard(layoutLevel, balls);
    BenchBoard& board = *owned;
    bench::BareBulletWorld twin(board.physics);
    StepRecorder recorder{&twin};
    board.physics.ObserveSteps(&StepRecorder::Observe, &recorder);
    for (int round = 0; round < 3; ++round)
        PlayRound(board, twin, recorder);  // the twin's contact caches settle
    const int rounds = 41;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const RoundTimes times = PlayRound(board, twin, recorder);
        ratios.push_back(times.game / times.twin);
    }
    std::sort(ratios.begin(), ratios.end());
    if (std::getenv("WORLD_BENCH_SPLIT")) {
        // Where the frame's time goes: the physics world's steps timed apart from the rest.
        struct TimedPhysics : engine::FrameHook {
            engine::PhysicsWorld* world = nullptr;
            double seconds = 0.0;
            void OnFrame(engine::FramePhase, float dt) override {
                const double t0 = bench::NowSeconds();
                world->Step(dt);
                seconds += bench::NowSeconds() - t0;
            }
        } timed;
        timed.world = &board.physics;
        board.app.RemoveHook(engine::FramePhase::FixedStep, &board.physics);
        board.app.AddHook(engine::FramePhase::FixedStep, &timed);
        RoundTimes sum;
        const int seconds = 20;
        for (int round = 0; round < seconds; ++round) {
            const RoundTimes times = PlayRound(board, twin, recorder, &timed.seconds);
            sum.game += times.game, sum.physics += times.physics, sum.twin += times.twin;
        }
        std::fprintf(stderr,
                     "per second: frames %.0f us, physics world %.0f us, rest %.0f us, bare %.0f us\n",
                     sum.game / seconds * 1e6, sum.physics / seconds * 1e6,
                     (sum.game - sum.physics) / seconds * 1e6, sum.twin / seconds * 1e6);
        board.app.RemoveHook(engine::FramePhase::FixedStep, &timed);
    }
    board.physics.ObserveSteps(nullptr, nullptr);
    return ratios[ratios.size() / 2];
}

extern "C" __attribute__((noinline)) void WorldBenchSteadyStart() {
    asm volatile("");
}

double SteadyAllocs() {
    std::unique_ptr<BenchBoard> owned = SteadyBoard(8, 33);
    BenchBoard& board = *owned;
    board.Run(
        90.0);  // a further minute and a half: earn texts, merges of the pools, contact arrays at their peak
    const uint64_t news = bench::AllocCount();
    const uint64_t bullet = engine::BulletAllocCounter::Allocations();
    const int frames = 60 * 60;
    WorldBenchSteadyStart();
    board.Run(60.0);
    const uint64_t total =
        (bench::AllocCount() - news) + (engine::BulletAllocCounter::Allocations() - bullet);
    return double(total) / frames;
}

double SimSpeedup() {
    std::unique_ptr<BenchBoard> owned = SteadyBoard(8, 33);
    BenchBoard& board = *owned;
    const double simulated = 120.0;
    const double t0 = bench::NowSeconds();
    board.Run(simulated);
    return simulated / (bench::NowSeconds() - t0);
}

double Figure(const char* name, double (*run)()) {
    return bench::IsChild() ? run() : bench::InChild(name);
}

// A ratio figure: the median of kRatioRuns child processes, each a fresh game measured on its own.
double RatioFigure(const char* name, double (*run)()) {
    if (bench::IsChild()) return run();
    return bench::MedianOfRuns(bench::kRatioRuns, [name] {
        const double value = bench::InChild(name);
        std::fprintf(stderr, "  %s run: %.4f\n", name, value);
        return value;
    });
}

}  // namespace

BENCH_FIGURE(
    "frame_vs_bullet_ratio_12",
    "a full board at layout level 1 (12 balls): one second of whole headless frames (logic tick, "
    "physics, contacts, routines, tweens) against the same fixed steps of a bare Bullet world with the "
    "same bodies and triggers, each step started from the state the game's step started from, reading its "
    "manifolds once per step") {
    return RatioFigure("frame_vs_bullet_ratio_12", [] { return FrameVsBullet(1, 12); });
}

BENCH_FIGURE("frame_vs_bullet_ratio_21", "the same at layout level 4 (21 balls)") {
    return RatioFigure("frame_vs_bullet_ratio_21", [] { return FrameVsBullet(4, 21); });
}

BENCH_FIGURE("frame_vs_bullet_ratio_33", "the same at layout level 8 (33 balls); at most 1.15") {
    return RatioFigure("frame_vs_bullet_ratio_33", [] { return FrameVsBullet(8, 33); });
}

BENCH_FIGURE("frame_vs_bullet_ratio_100",
             "the same at layout level 8 with room for 100 balls (a benchmark-only override; the spawn step "
             "quickened so they are all in play)") {
    return RatioFigure("frame_vs_bullet_ratio_100", [] { return FrameVsBullet(8, 100); });
}

BENCH_FIGURE("frame_vs_bullet_ratio_300", "the same with 300 balls; at most 1.15") {
    return RatioFigure("frame_vs_bullet_ratio_300", [] { return FrameVsBullet(8, 300); });
}

BENCH_FIGURE("world_steady_allocs",
             "heap blocks (operator new and btAlignedAlloc) per frame over a steady minute of a full level-8 "
             "board (33 balls scoring, earn texts, balls leaving and re-made); below 0.001") {
    return Figure("world_steady_allocs", SteadyAllocs);
}

BENCH_FIGURE(
    "full_board_sim_speedup",
    "simulated seconds per wall-clock second of a full level-8 board (33 balls) at 60 fps; at least 600") {
    return Figure("full_board_sim_speedup", SimSpeedup);
}
