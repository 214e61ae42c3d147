#include "app/GameMain.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "adplatform/AdapterBase.h"
#include "adplatform/RemoteConfig.h"
#include "app/AdSimOverlay.h"
#include "app/CommandLine.h"
#include "app/DesktopFront.h"
#include "app/ExitCodes.h"
#include "app/FirstScene.h"
#include "app/HeadlessSummary.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/Simulation.h"
#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/App.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugPanel.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/DebugMgr.h"
#include "framework/launch/Init.h"
#include "localization/I18N.h"

namespace kestrel {
namespace {

std::filesystem::path DefaultDataDir() {
    // SDL allocates this string, so it is copied into a path and then given back with SDL_free.
    // When SDL returns null, the folder becomes "save" under the current directory.
    if (char* pref = SDL_GetPrefPath("Kestrel", "KestrelFactory")) {
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    return std::filesystem::current_path() / "save";
}

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, ec is set and the folder is worked out
    // from argv[0] instead.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

double HeadlessSeconds(const CommandLine& cmd) {
    return cmd.seconds > 0 ? cmd.seconds : 60.0;
}

// A text table holds a description line and the column names, then its rows.
bool TableHasRows(const char* table) {
    const auto text = engine::Resources::LoadText(table);
    if (!text) return false;
    size_t line = 0;
    for (size_t from = 0; from < text->size();) {
        const size_t end = std::min(text->find('\n', from), text->size());
        const std::string_view row(text->data() + from, end - from);
        if (line++ >= 2 && row.find_first_not_of(" \t\r") != std::string_view::npos) return true;
        from = end + 1;
    }
    return false;
}

// The tables without which no board can be built; every other table may fail and the game plays on.
bool CoreTablesPresent(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "kestrel-factory: the asset folder %s does not exist; the game cannot start\n",
                     root.c_str());
        return false;
    }
    std::string missing;
    std::string empty;
    for (const char* table : {"refdata/factory", "refdata/hero", "refdata/layout"}) {
        if (!engine::Resources::Exists(table, ".txt"))
            missing += std::string(missing.empty() ? "" : ", ") + table;
        else if (!TableHasRows(table))
            empty += std::string(empty.empty() ? "" : ", ") + table;
    }
    if (missing.empty() && empty.empty()) return true;
    if (!missing.empty())
        std::fprintf(stderr,
                     "kestrel-factory: the asset folder %s lacks the core tables %s; the game cannot start\n",
                     root.c_str(), missing.c_str());
    if (!empty.empty())
        std::fprintf(
            stderr,
            "kestrel-factory: the core tables %s of the asset folder %s have no rows; the game cannot "
            "start\n",
            empty.c_str(), root.c_str());
    return false;
}

// A run that is not real time reads a clock moving with its frames. Unless --clock says where it
// starts, it starts as far back as the run will play, so it ends at about the real time and a
// later real-time run of the same save sees an honest clock.
void StartGameClock(const CommandLine& cmd, bool windowOpen) {
    const bool realTime = windowOpen && !cmd.fpsGiven;
    if (realTime) return;
    const double plays = windowOpen ? cmd.seconds : HeadlessSeconds(cmd);
    const double start = cmd.clock ? *cmd.clock : engine::WallClock::NowSeconds() - plays;
    engine::GameClock::StartAt(start);
    // The frames wait for network answers rather than outrun them, so the run repeats exactly.
    engine::App::SetOutsideWork(&engine::HttpClient::InFlight);
    engine::Log::Info("the game clock follows the frames from {:.0f} (Unix seconds)", start);
}

}  // namespace

int GameMain(int argc, char** argv) {
    CommandLine cmd;
    if (auto exit = ParseCommandLine(argc, argv, cmd)) return *exit;
    engine::Log::Init(cmd.logLevel);
    engine::QuitSignals::Install();
    if (cmd.calibrate) return RunCalibration(cmd, argv[0]);
    if (cmd.simulate) return RunSimulation(cmd, argv[0]);

    std::filesystem::path dataDir =
        cmd.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cmd.dataDir);
    if (cmd.printStore) {
        const int printed = engine::PrintStore(dataDir, std::cout);
        return printed == engine::kPrintStoreNothing ? kExitUsage : printed;
    }

    engine::Resources::SetRoot(cmd.assets.empty() ? engine::Resources::DefaultRoot(ExecutableDir(argv[0]))
                                                  : std::filesystem::path(cmd.assets));
    if (!CoreTablesPresent(engine::Resources::Root())) return kExitAssetsMissing;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Before the log file and the store: a second game on this folder must leave it as it is.
    engine::DataDirLock lock;
    const engine::DataDirLock::Result locked = lock.Acquire(dataDir);
    if (locked == engine::DataDirLock::Result::InUse) {
        std::fprintf(stderr, "kestrel-factory: %s; this one exits without touching it\n",
                     lock.Error().c_str());
        return kExitFolderInUse;
    }
    engine::Log::OpenFile(dataDir);
    if (locked == engine::DataDirLock::Result::Unlockable)
        engine::Log::Warn("the data folder is not locked ({})", lock.Error());
    engine::SettingsStore::Instance().Open(dataDir);
    if (!cmd.language.empty()) Kestrel::I18N::PickLanguage(cmd.language);
    Kestrel::DebugMgr::IsDebug = cmd.debug;
    if (!cmd.configUrl.empty()) Kestrel::RemoteConfig::ConfigUrl = cmd.configUrl;
    if (!cmd.launchOptions.empty()) Kestrel::AdapterBase::LaunchOptions = cmd.launchOptions;

    engine::App app;
    engine::PhysicsWorld physics(app);  // steps in the fixed-step phase
    engine::TweenDriver tweens(app);    // ticks in the tween phase
    engine::UiSystem ui(app);           // lays the windows out and takes pointers before the scene
    // The vendor's ad SDK: on the desktop its simulator answers behind the Java bridge.
    engine::SdkSimulator adSdk(cmd.adSim);
    adSdk.Attach(app);
    engine::JavaBridge::SetCurrent(&adSdk);
    engine::Log::Info("ad SDK simulator: {}", cmd.adSim.Describe());
    DesktopFront front(app);
    // Declared after the engine services, so it runs before they go: however GameMain returns, the
    // game ends whole (managers, windows, registries, the sources it installed).
    struct EndGameOnReturn {
        ~EndGameOnReturn() { engine::Teardown::Run(); }
    } endGame;
    if (engine::Window::ShouldOpen(cmd.headless))
        front.Open(cmd.windowWidth, cmd.windowHeight, cmd.glApi);
    else if (!cmd.headless)
        engine::Log::Info(
            "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset): running headless");
    if (!front.IsOpen()) cmd.headless = true;
    if (cmd.headless && !cmd.screenshot.empty())
        engine::Log::Warn("--screenshot needs a window; none is written");
    engine::DebugPanel::Instance().SetShown(cmd.debug && front.IsOpen());
    StartGameClock(cmd, front.IsOpen());

    Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
    BuildFirstScene(cmd);
    engine::GameObject::Create("AdSimOverlay")->AddComponent<AdSimOverlay>()->Bind(&adSdk);
    if (front.IsOpen())
        if (auto* script = engine::Scene::Active().FindObjectOfType<ScriptRunner>())
            script->SetScreenshotWriter(
                [&front](const std::string& path) { return front.WriteScreenshot(path); });

    if (front.IsOpen()) {
        engine::DesktopRunOptions run;
        run.mSeconds = cmd.seconds;
        run.mFixedFps = cmd.fpsGiven ? cmd.fps : 0;
        run.mScreenshot = cmd.screenshot;
        if (!run.mScreenshot.empty() && run.mSeconds <= 0) run.mSeconds = 5.0;
        front.Run(run);
    }
    int64_t frames = 0;
    double wall = 0.0;
    if (!front.IsOpen()) {
        const double seconds = HeadlessSeconds(cmd);
        auto wallStart = std::chrono::steady_clock::now();
        frames = app.RunHeadless(seconds, cmd.fps);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }

    if (engine::QuitSignals::Received())
        engine::Log::Info("quit on signal {} ({}), through the quit path", engine::QuitSignals::Which(),
                          strsignal(engine::QuitSignals::Which()));
    const bool saved = engine::SettingsStore::Instance().Close();
    if (!front.IsOpen()) {
        HeadlessRun run;
        run.frames = frames;
        run.gameSeconds = engine::Time::GameTime();
        run.wallSeconds = wall;
        run.quitSignal = engine::QuitSignals::Which();
        run.adSimSummary = adSdk.Summary();
        PrintHeadlessSummary(std::cout, run);
    }
    if (!saved) {
        const std::string& why = engine::SettingsStore::Instance().SaveProblem();
        engine::Log::Error("the last save failed: {}", why);
        std::fprintf(stderr, "kestrel-factory: the last save failed, progress of this run may be lost: %s\n",
                     why.c_str());
        engine::Log::Flush();
        return kExitSaveFailed;
    }
    engine::Log::Flush();
    return kExitOk;
}

}  // namespace kestrel
