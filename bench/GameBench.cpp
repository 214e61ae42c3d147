#include "Bench.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "engine/core/App.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/GameLaunch.h"
#include "framework/launch/Init.h"

#include <unistd.h>
#include <filesystem>

namespace {

// Starts the game in-process on a fresh data folder and steps it until the start-up is done.
engine::App& StartedGame() {
    static engine::App* app = [] {
        auto dir = std::filesystem::temp_directory_path() / ("kestrel-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::SettingsStore::Instance().Open(dir);
        auto* a = new engine::App();
        Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
        kestrel::BuildFirstScene(kestrel::CommandLine{});
        for (int i = 0; i < 6000 && !Kestrel::GameLaunch::Instance()->inited; ++i)
            a->Step(1.0f / 60.0f);
        return a;
    }();
    return *app;
}

}  // namespace

BENCH_FIGURE("empty_sim_speedup",
             "simulated seconds per wall second, headless 60 fps, nothing on the board") {
    engine::App& app = StartedGame();
    const int frames = 60 * 600;  // ten simulated minutes
    double wall = bench::MedianSeconds(5, [&] {
        for (int i = 0; i < frames; ++i)
            app.Step(1.0f / 60.0f);
    });
    return (frames / 60.0) / wall;
}
