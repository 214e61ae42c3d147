/*
 * Starts one whole game inside the process and drives it by hand: the constructor puts the clock,
 * ad SDK, random seed and board in place and then builds the first scene, and the caller steps
 * frames, makes absences and quits. Several of these are process-wide settings that point into the
 * services owned here, so only one such game can be set up at a time, and the destructor takes
 * them back.
 */
#include "app/sim/SimGame.h"

#include "adplatform/RemoteConfig.h"
#include "app/AdSimOverlay.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "app/sim/ModelBoard.h"
#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/App.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiSystem.h"
#include "framework/launch/Init.h"
#include "world/BallGameMgr.h"

namespace kestrel {

// The app comes first because the others are built on it; members die in reverse order, so it
// outlives them all.
struct SimGame::Services {
    engine::App app;
    std::unique_ptr<engine::PhysicsWorld> physics;
    engine::TweenDriver tweens{app};
    engine::UiSystem ui{app};
    std::unique_ptr<engine::SdkSimulator> adSdk;
    std::unique_ptr<ModelBoard> model;
};

SimGame::SimGame(const Options& options) : mStart(options.startClock) {
    engine::SettingsStore::Instance().Open(options.dataDir);
    Kestrel::RemoteConfig::ConfigUrl = options.configUrl;
    mServices = std::make_unique<Services>();
    if (!options.model) mServices->physics = std::make_unique<engine::PhysicsWorld>(mServices->app);
    engine::SdkSimOptions adSim = options.adSim;
    mServices->adSdk = std::make_unique<engine::SdkSimulator>(adSim);
    mServices->adSdk->Attach(mServices->app);
    engine::JavaBridge::SetCurrent(mServices->adSdk.get());

    Kestrel::Init::OnBeforeSceneLoadRuntimeMethod();
    // Each seed its own run; the same seed the same run.
    engine::Random::InitState(Kestrel::Init::kRandomSeed ^ (options.seed * 2654435761u));
    if (options.model) {
        mServices->model = std::make_unique<ModelBoard>(*options.model);
        Kestrel::BallGameMgr::UseStandIn(mServices->model.get());
    }
    // Set before the scene is built, so that code run while building already reads the simulated
    // time.
    engine::GameClock::StartAt(options.startClock);
    CommandLine cmd;
    cmd.headless = true;
    cmd.acceptPrivacy = true;
    cmd.noVideos = options.noVideos;
    cmd.autoplay = options.player.has_value();
    cmd.profile = options.player;
    BuildFirstScene(cmd);
    engine::GameObject::Create("AdSimOverlay")->AddComponent<AdSimOverlay>()->Bind(mServices->adSdk.get());
}

SimGame::~SimGame() {
    Kestrel::BallGameMgr::UseStandIn(nullptr);
    engine::JavaBridge::SetCurrent(nullptr);
    if (mServices) mServices->adSdk->Detach();
    engine::GameClock::FollowWallClock();
}

double SimGame::ClockSinceStart() const {
    return engine::GameClock::NowSeconds() - mStart;
}

engine::App& SimGame::App() {
    return mServices->app;
}

bool SimGame::WaitStartUp(float dt, double limitSecs) {
    for (double t = 0.0; t < limitSecs; t += dt) {
        if (Kestrel::GameLaunch::IsEnabled() && Kestrel::GameLaunch::Instance()->inited) return true;
        Step(dt);
    }
    // The last step may be the one that finishes start-up, and the loop ends without looking
    // again.
    return Kestrel::GameLaunch::IsEnabled() && Kestrel::GameLaunch::Instance()->inited;
}

void SimGame::Step(float dt) {
    mServices->app.Step(dt);
}

// The clock jumps while the app is out of focus and no frame is stepped, so the game meets the
// whole gap at once when focus returns.
void SimGame::Absence(double seconds) {
    mServices->app.SetFocus(false);
    engine::GameClock::StartAt(engine::GameClock::NowSeconds() + seconds);
    mServices->app.SetFocus(true);
}

bool SimGame::Quit() {
    mServices->app.Quit();
    return engine::SettingsStore::Instance().Close();
}

}  // namespace kestrel
