#include "BenchGame.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "adplatform/RemoteConfig.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "engine/core/Teardown.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/Init.h"

namespace bench {

engine::App& StartedGame() {
    // One game for the figures that share it, until the end of a figure tears it down; the next
    // figure that asks starts a fresh one.
    static std::unique_ptr<engine::App> app;
    if (app) return *app;
    auto dir = std::filesystem::temp_directory_path() / ("kestrel-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::SettingsStore::Instance().Open(dir);
    app = std::make_unique<engine::App>();
    Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
    Kestrel::RemoteConfig::ConfigUrl = "http://127.0.0.1:9/";  // no ad configuration server
    kestrel::CommandLine cmd;
    cmd.acceptPrivacy = true;  // a player who taps agree
    kestrel::BuildFirstScene(cmd);
    for (int i = 0; i < 6000 && !Kestrel::GameLaunch::Instance()->inited; ++i)
        app->Step(1.0f / 60.0f);
    engine::Teardown::Add("the benchmarks' shared game", [] { app.reset(); });
    return *app;
}

}  // namespace bench
