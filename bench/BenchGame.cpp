/*
 * Starts one game for the whole process on first use and returns the same app afterwards. The
 * settings store is opened on an emptied folder named after the process id before the scene is
 * built.
 */
#include "BenchGame.h"

#include <unistd.h>

#include <filesystem>

#include "adplatform/RemoteConfig.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/Init.h"

namespace bench {

engine::App& StartedGame() {
    static engine::App* app = [] {
        auto dir = std::filesystem::temp_directory_path() / ("kestrel-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::SettingsStore::Instance().Open(dir);
        auto* a = new engine::App();
        Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
        Kestrel::RemoteConfig::ConfigUrl = "http://127.0.0.1:9/";  // no ad configuration server
        kestrel::CommandLine cmd;
        cmd.acceptPrivacy = true;  // a player who taps agree
        kestrel::BuildFirstScene(cmd);
        // Stops at 6000 frames, 100 seconds of game time, even if start-up has not finished. The
        // app is never deleted, so the returned reference stays valid until exit.
        for (int i = 0; i < 6000 && !Kestrel::GameLaunch::Instance()->inited; ++i)
            a->Step(1.0f / 60.0f);
        return a;
    }();
    return *app;
}

}  // namespace bench
