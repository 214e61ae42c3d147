/*
 * Boots the game inside the test process and lets tests step time, tap elements by name and read
 * or set cash. Start opens the settings store and the optional SDK simulator before it builds the
 * first scene, then steps frames until the launch is done; the other helpers use managers that
 * need a started game.
 */
#include "WindowsGame.h"

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "engine/store/SettingsStore.h"
#include "framework/launch/Init.h"
#include "ui/core/WindowMgr.h"

using namespace Kestrel;

namespace windows_test {

void WindowsGame::Start(bool noVideos, bool tips, const char* adSim) {
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::SettingsStore::Instance().Open(dir.Path());
    if (adSim) {
        std::vector<std::string> errors;
        adSdk = std::make_unique<engine::SdkSimulator>(engine::SdkSimOptions::Parse(adSim, errors));
        ASSERT_TRUE(errors.empty()) << errors.front();
        adSdk->Attach(app);
        // Set before the launch code runs, so the bridge is in place for it. The pointer is
        // borrowed; adSdk keeps ownership.
        engine::JavaBridge::SetCurrent(adSdk.get());
    }
    Init::OnBeforeSceneLoadRuntimeMethod();
    kestrel::CommandLine cmd;
    cmd.acceptPrivacy = true;
    cmd.noVideos = noVideos;
    cmd.tips = tips;
    cmd.modules = modules;
    kestrel::BuildFirstScene(cmd);
    // Waits at most 600 frames, ten simulated seconds, and stops as soon as the launch reports
    // ready.
    for (int i = 0; i < 600 && !GameLaunch::Instance()->inited; ++i)
        app.Step(kFrame);
    ASSERT_TRUE(GameLaunch::Instance()->inited);
    Step(0.6);  // the main window's first refresh
}

void WindowsGame::TearDown() {
    if (adSdk) adSdk->Detach();
    engine::SettingsStore::Instance().Close();
}

void WindowsGame::Step(double seconds) {
    // Rounds to the nearest frame: 0.4 gives 24, and less than half a frame gives none.
    const int frames = int(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
        app.Step(kFrame);
}

engine::UiTapResult WindowsGame::Tap(const std::string& target) {
    std::string why;
    engine::GameObject* element = WindowMgr::Instance()->FindTarget(target, &why);
    if (!element) return {false, why, nullptr};
    ui.Layout();
    engine::UiTapResult result = ui.Tap(element);
    app.Step(kFrame);
    return result;
}

FactoryInfo* WindowsGame::Factory() {
    return FactoryDataMgr::Instance()->CurFactoryInfo();
}

double WindowsGame::Cash() {
    return CoinMgr::Instance()->mCoin();
}

void WindowsGame::SetCash(double cash) {
    // Books the difference: from 250, SetCash(0) adds -250.
    CoinMgr::Instance()->AddCoin(cash - Cash());
}

bool WindowsGame::IsOpen(const std::string& window) {
    return WindowMgr::Instance()->IsOpen(window);
}

}  // namespace windows_test
