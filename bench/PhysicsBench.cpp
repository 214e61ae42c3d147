#include <algorithm>
#include <cstdint>
#include <vector>

#include "AllocCounter.h"
#include "Bench.h"
#include "BoardScene.h"
#include "BulletReference.h"
#include "engine/physics/BulletAllocCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kStepsPerRound = 100;
constexpr int kRounds = 151;
constexpr int kRatioRounds = 61;  // in each of the runs of a ratio

// The median of per-round ratios, each round timing both sides back to back (in alternating
// order), so a change of machine load between rounds cancels out.
template <class S, class R>
double PairedRatio(int rounds, S&& subject, R&& reference) {
    std::vector<double> ratios;
    ratios.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        double s = 0, r = 0;
        for (int side = 0; side < 2; ++side) {
            const bool subjectNow = (side == 0) == (i % 2 == 0);
            const double t0 = bench::NowSeconds();
            if (subjectNow)
                subject();
            else
                reference();
            (subjectNow ? s : r) = bench::NowSeconds() - t0;
        }
        ratios.push_back(s / r);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void RecycleBare(bench::BareBulletWorld& bare) {
    const auto& bodies = bare.DynamicBodies();
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->getWorldTransform().getOrigin().y() < bench::BoardScene::kBottom)
            bench::BareBulletWorld::Teleport(bodies[i], bench::BoardScene::SpawnPoint(i));
}

struct Pair {
    engine::PhysicsWorld world;
    bench::BoardScene scene;
    std::unique_ptr<bench::BareBulletWorld> bare;

    explicit Pair(int balls) : scene(balls) {
        world.Step();  // builds the engine's Bullet objects
        bare = std::make_unique<bench::BareBulletWorld>(world);
        for (int i = 0; i < 1500; ++i) {  // both boards settle into steady play
            RunEngine(1);
            RunBare(1);
        }
    }
    void RunEngine(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step();
            scene.Recycle();
        }
    }
    void RunBare(int steps) {
        for (int i = 0; i < steps; ++i) {
            bare->Step();
            RecycleBare(*bare);
        }
    }
};

double BareStepMicros(int balls) {
    Pair pair(balls);
    const double seconds = bench::MedianSeconds(kRounds, [&] { pair.RunBare(kStepsPerRound); });
    return seconds / kStepsPerRound * 1e6;
}

// The median of kRatioRuns runs, each on a freshly built pair of boards.
double EngineRatio(int balls) {
    return bench::MedianOfRuns(bench::kRatioRuns, [balls] {
        Pair pair(balls);
        return PairedRatio(
            kRatioRounds, [&] { pair.RunEngine(kStepsPerRound); }, [&] { pair.RunBare(kStepsPerRound); });
    });
}

}  // namespace

BENCH_FIGURE("bare_bullet_step_us",
             "microseconds per 0.02 s step of a bare Bullet board: 33 balls, 100 pegs and walls, 4 trigger "
             "score points, manifolds read once per step") {
    return BareStepMicros(33);
}

BENCH_FIGURE("bare_bullet_step_us_300", "the same bare Bullet board with 300 balls") {
    return BareStepMicros(300);
}

BENCH_FIGURE("engine_physics_step_ratio",
             "the 33-ball board stepped through the engine's physics world (transform sync, contact "
             "diff, Enter/Stay calls on components) against its bare Bullet twin") {
    return EngineRatio(33);
}

BENCH_FIGURE("engine_physics_step_ratio_300", "the same with 300 balls") {
    return EngineRatio(300);
}

// Steady play of the 33-ball engine board, with balls recycled and now and then carried as
// kinematic bodies for a moment: Bullet blocks and operator new calls over 5000 steps.
struct SteadyAllocs {
    double bullet = 0;
    double heap = 0;
};

SteadyAllocs MeasureSteadyAllocs() {
    Pair pair(33);
    const int steps = 5000;
    const uint64_t bulletBefore = engine::BulletAllocCounter::Allocations();
    bench::AllocScope heap;
    for (int i = 0; i < steps; ++i) {
        engine::Rigidbody* ball = pair.scene.balls[size_t(i) % pair.scene.balls.size()];
        if (i % 7 == 0) {  // a ball carried by code for a moment, as on the born line
            ball->SetIsKinematic(true);
            ball->SetIsKinematic(false);
        }
        pair.RunEngine(1);
    }
    return {double(engine::BulletAllocCounter::Allocations() - bulletBefore) / steps,
            double(heap.Count()) / steps};
}

BENCH_FIGURE("physics_steady_bullet_allocs",
             "btAlignedAlloc blocks per step over 5000 steps of the steady 33-ball engine board, with balls "
             "recycled and switched kinematic and back") {
    return MeasureSteadyAllocs().bullet;
}

BENCH_FIGURE("physics_steady_heap_allocs",
             "operator new calls plus btAlignedAlloc blocks per step on the same steady board") {
    const SteadyAllocs a = MeasureSteadyAllocs();
    return a.bullet + a.heap;
}
