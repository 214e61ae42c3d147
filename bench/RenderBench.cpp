// The renderer's figures, each on a started game in an offscreen GL window (Mesa's software GL
// here): draw calls of the scene passes with 100 and 33 balls (instancing keeps them flat), heap
// allocations per rendered frame in steady play, and the p99 of the whole frame at 720x1280.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "Bench.h"
#include "BenchBoard.h"
#include "engine/core/Screen.h"
#include "engine/physics/BulletAllocCounter.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderQuality.h"

namespace {

constexpr const char* kOffscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
constexpr float kFrame = 1.0f / 60.0f;

// A full board of `balls` balls of levels 1 to 8 at layout level 8, drawn into a 720x1280 window.
struct DrawnBoard {
    explicit DrawnBoard(int balls) {
        engine::WindowOptions options;
        if (!window.Open(options)) return;
        board.Fill(8, balls, [](int i) { return 1 + i % 8; });
        // Until every ball is in play and the camera has settled on the board; drawing starts after.
        board.Run(40.0);
        renderer = std::make_unique<engine::GlRenderer>(board.app);
        if (!renderer->Init(window.DrawableWidth(), window.DrawableHeight())) {
            renderer.reset();
            return;
        }
        Frames(30);  // programs and textures made, the shadow texture sized
    }
    bool Ready() const { return renderer != nullptr; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            board.app.Step(kFrame);
            window.Swap();
        }
    }

    engine::Window window;  // before the board: the GL context outlives the game's objects
    bench::BenchBoard board;
    std::unique_ptr<engine::GlRenderer> renderer;
};

// The most scene draw calls in a second of frames (an earn text or a burst of particles adds one).
double DrawCalls(int balls) {
    DrawnBoard drawn(balls);
    if (!drawn.Ready()) return -1.0;
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        drawn.Frames(1);
        most = std::max(most, engine::RenderStats::Last().mSceneDrawCalls);
    }
    return most;
}

double SteadyAllocs() {
    DrawnBoard drawn(33);
    if (!drawn.Ready()) return -1.0;
    drawn.Frames(int(5.0 / kFrame));
    const uint64_t news = bench::AllocCount();
    const uint64_t bullet = engine::BulletAllocCounter::Allocations();
    const int frames = int(20.0 / kFrame);
    drawn.Frames(frames);
    const uint64_t total =
        (bench::AllocCount() - news) + (engine::BulletAllocCounter::Allocations() - bullet);
    return double(total) / frames;
}

double FrameP99() {
    DrawnBoard drawn(100);
    if (!drawn.Ready()) return -1.0;
    std::vector<double> ms;
    for (int i = 0; i < 300; ++i) {
        const double t0 = bench::NowSeconds();
        drawn.Frames(1);
        ms.push_back((bench::NowSeconds() - t0) * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() * 99 / 100];
}

double Figure(const char* name, double (*run)()) {
    return bench::IsChild() ? run() : bench::InChild(name, kOffscreen);
}

}  // namespace

BENCH_FIGURE(
    "render_draw_calls_100",
    "draw calls of the scene passes (shadow, background, meshes, billboards; not the UI) per frame of a "
    "full level-8 board with 100 balls of levels 1 to 8, the most in a second; at most 40") {
    return Figure("render_draw_calls_100", [] { return DrawCalls(100); });
}

BENCH_FIGURE("render_draw_calls_33", "the same with 33 balls; within 2 of render_draw_calls_100") {
    return Figure("render_draw_calls_33", [] { return DrawCalls(33); });
}

BENCH_FIGURE(
    "render_steady_allocs",
    "heap blocks (operator new and btAlignedAlloc) per rendered frame over 20 s of a full level-8 board "
    "(33 balls) drawn offscreen; below 0.001") {
    return Figure("render_steady_allocs", SteadyAllocs);
}

BENCH_FIGURE(
    "render_frame_ms_p99_100",
    "p99 of the whole frame (logic, physics, render, swap) in ms, 720x1280, 100 balls, software GL; for "
    "trends only (the core count is printed beside it)") {
    if (!bench::IsChild())
        std::fprintf(stderr, "render_frame_ms_p99_100 runs on %u cores\n",
                     std::thread::hardware_concurrency());
    return Figure("render_frame_ms_p99_100", FrameP99);
}
