#include "app/GameMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/HeadlessSummary.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenDriver.h"
#include "framework/debug/DebugMgr.h"
#include "framework/launch/Init.h"

namespace kestrel {
namespace {

std::filesystem::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Kestrel", "KestrelFactory")) {
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    return std::filesystem::current_path() / "save";
}

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

}  // namespace

int GameMain(int argc, char** argv) {
    CommandLine cmd;
    if (auto exit = ParseCommandLine(argc, argv, cmd)) return *exit;
    engine::Log::Init(cmd.logLevel);

    std::filesystem::path dataDir =
        cmd.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cmd.dataDir);
    if (cmd.printStore) return engine::PrintStore(dataDir, std::cout);

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::Log::OpenFile(dataDir);
    engine::Resources::SetRoot(cmd.assets.empty() ? engine::Resources::DefaultRoot(ExecutableDir(argv[0]))
                                                  : std::filesystem::path(cmd.assets));
    engine::SettingsStore::Instance().Open(dataDir);
    Kestrel::DebugMgr::IsDebug = cmd.debug;

    if (!cmd.headless) engine::Log::Warn("this build has no window yet; running headless");
    const double seconds = cmd.seconds > 0 ? cmd.seconds : 60.0;

    engine::App app;
    engine::PhysicsWorld physics(app);  // steps in the fixed-step phase
    engine::TweenDriver tweens(app);    // ticks in the tween phase
    Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
    BuildFirstScene(cmd);

    auto wallStart = std::chrono::steady_clock::now();
    int64_t frames = app.RunHeadless(seconds, cmd.fps);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    engine::SettingsStore::Instance().Close();
    PrintHeadlessSummary(std::cout, frames, engine::Time::GameTime(), wall);
    engine::Log::Flush();
    return 0;
}

}  // namespace kestrel
