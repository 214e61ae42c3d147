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

// The bare twin re-makes its balls as the game does: a ball that falls out waits out of the
// world, and one waiting ball comes back at the drop point per spawn interval.
class BareRespawn {
public:
    BareRespawn(const glm::vec3& dropPoint, float interval)
        : mDrop(dropPoint), mIntervalSteps(std::max(1, int(interval / engine::bullet::kFixedStep + 0.5f))) {
        mWaiting.reserve(1024);
    }
    void Run(bench::BareBulletWorld& bare, int steps) {
        for (int i = 0; i < steps; ++i) {
            bare.Step();
            for (btRigidBody* body : bare.DynamicBodies())
                if (body->getActivationState() != DISABLE_SIMULATION &&
                    body->getWorldTransform().getOrigin().y() < -50.0f) {
                    // Parked far apart and out of the simulation until its turn.
                    bench::BareBulletWorld::Teleport(
                        body, {1000.0f + 3.0f * float(mWaiting.size()), -1000.0f, 0.0f});
                    body->forceActivationState(DISABLE_SIMULATION);
                    mWaiting.push_back(body);
                }
            if (++mStep % mIntervalSteps != 0 || mNext >= mWaiting.size()) continue;
            btRigidBody* body = mWaiting[mNext++];
            body->forceActivationState(ACTIVE_TAG);
            bench::BareBulletWorld::Teleport(body, mDrop);
            if (mNext == mWaiting.size()) mWaiting.clear(), mNext = 0;
        }
    }

    // Forgets the waiting balls: the twin was just put into the game's state.
    void Reset() { mWaiting.clear(), mNext = 0; }

private:
    glm::vec3 mDrop;
    int mIntervalSteps;
    int64_t mStep = 0;
    std::vector<btRigidBody*> mWaiting;
    size_t mNext = 0;
};

// The median over rounds of (one second of game frames) / (the same fixed steps of the bare
// twin), the two sides timed back to back in alternating order.
double FrameVsBullet(int layoutLevel, int balls) {
    std::unique_ptr<BenchBoard> owned = SteadyBoard(layoutLevel, balls);
    BenchBoard& board = *owned;
    bench::BareBulletWorld bare(board.physics);
    BareRespawn respawn(board.Board()->mFinalPos(), board.Board()->mBornInterval);
    respawn.Run(bare, 500);  // the twin settles too
    const int rounds = 41;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double game = 0, reference = 0;
        int steps = 0;
        // Both sides step from the same state: the twin's own respawn rule would otherwise let its
        // balls drift out of phase with the game's, and a second of a crowded board against one of
        // a half-empty board measures the boards, not the frame.
        bare.MatchState(board.physics);
        respawn.Reset();
        for (int side = 0; side < 2; ++side) {
            const bool gameNow = (side == 0) == (round % 2 == 0);
            if (!gameNow && steps == 0) steps = 50;  // the reference went first: one second of steps
            const double t0 = bench::NowSeconds();
            if (gameNow)
                steps = board.Run(1.0);
            else
                respawn.Run(bare, steps);
            (gameNow ? game : reference) = bench::NowSeconds() - t0;
        }
        ratios.push_back(game / reference);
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
        const double t0 = bench::NowSeconds();
        const int steps = board.Run(20.0);
        const double frame = bench::NowSeconds() - t0;
        const double t1 = bench::NowSeconds();
        respawn.Run(bare, steps);
        const double bareTime = bench::NowSeconds() - t1;
        std::fprintf(stderr,
                     "per second: frames %.0f us, physics world %.0f us, rest %.0f us, bare %.0f us\n",
                     frame / 20 * 1e6, timed.seconds / 20 * 1e6, (frame - timed.seconds) / 20 * 1e6,
                     bareTime / 20 * 1e6);
        board.app.RemoveHook(engine::FramePhase::FixedStep, &timed);
    }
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
    "same bodies and triggers, put into the game's state at the start of each round, reading its manifolds "
    "once per step") {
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
