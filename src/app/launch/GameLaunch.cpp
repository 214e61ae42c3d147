/*
 * Supplies the game's share of the start-up that LaunchBase drives through its hooks. OnPreInit
 * sets feature flags before tables and managers depend on them, OnProcessRefDatas adds the core
 * tables, and OnInitLogic builds the factory model, windows and board once the shared managers
 * exist. From then on OnLogicUpdate ticks the model and then the board. The tuning records are
 * published in InitSingleton and withdrawn in OnDestroyed.
 */
#include "app/launch/GameLaunch.h"

#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/fly/FlyMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "engine/core/Log.h"
#include "refdata/RefDataLoaders.h"
#include "ui/core/WindowMgr.h"
#include "world/BallGameMgr.h"
#include "world/BallUserDrag.h"
#include "world/BoardCameraFit.h"

namespace Kestrel {

GameLaunch::GameLaunch() {
    mProjectShortName = "Kestrel";
}

GameLaunch::~GameLaunch() {
    // Inside a destructor this call resolves to GameLaunch's own version, while both tuning bases
    // are still alive. It may follow an earlier OnDestroyed, so Forget has to accept the same
    // launcher twice.
    OnDestroyed();
}

void GameLaunch::InitSingleton() {
    Launch::InitSingleton();
    FactoryTuning::Use(this);
    BallMergeTuning::Use(this);
}

void GameLaunch::OnDestroyed() {
    FactoryTuning::Forget(this);
    BallMergeTuning::Forget(this);
}

void GameLaunch::OnPreInit() {
    // Start calls this hook before InitClient, and InitLogic later creates these managers only if
    // their flags are set.
    OfflineMgr::IsEnabled = true;
    FlyMgr::IsEnabled = true;
    AdTriggerMgr::IsEnabled = true;
}

void GameLaunch::OnProcessRefDatas(std::vector<engine::Routine>& co_list) {
    for (auto& loader : RefDataLoaders::CoreTables())
        co_list.push_back(std::move(loader));
}

void GameLaunch::OnInitLogic() {
    // Existing players' cash lives under the old key, with 100 for a fresh install.
    if (mUseOldMode) CoinMgr::Instance()->ReplaceGlobalCoin(std::make_unique<DoubleCfgKey>("Coin", 100.0));
    // One model object serves FactoryMgr as income, factory and hero provider. It is registered
    // before the windows open and the board starts.
    FactoryDataMgr* factoryData = FactoryDataMgr::Create();
    FactoryMgr::Instance()->RegIncome(factoryData);
    FactoryMgr::Instance()->RegFactory(factoryData);
    FactoryMgr::Instance()->RegHero(factoryData);
    WindowMgr::Instance()->OpenWindow("CoinWindow");
    WindowMgr::Instance()->OpenWindow("MainWindow");
    // A board component already placed on the object is reused, which avoids a second one beside
    // it.
    BallGameMgr* ballGame = gameObject()->GetComponent<BallGameMgr>();
    if (!ballGame) ballGame = gameObject()->AddComponent<BallGameMgr>();
    ballGame->Init();
    // The camera frames whichever board is on screen; a tester's press on a ball follows it.
    if (!gameObject()->GetComponent<BoardCameraFit>()) gameObject()->AddComponent<BoardCameraFit>();
    if (!gameObject()->GetComponent<BallUserDrag>()) gameObject()->AddComponent<BallUserDrag>();
    RegisterGameCommands();
}

void GameLaunch::OnVersionInit(const std::string& ver) {
    engine::Log::Info("OnVersionInit:{}", ver);
}

void GameLaunch::OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) {
    engine::Log::Info("OnVersionUpgrade:{}=>{}", oldVer, newVer);
}

void GameLaunch::OnLogicUpdate() {
    if (mIsUpdateFactoryDataMgr && FactoryDataMgr::HasInstance()) FactoryDataMgr::Instance()->LogicUpdate();
    if (mIsUpdateFactoryViewMgr && BallGameMgr::IsEnabled()) BallGameMgr::Instance()->LogicUpdate();
}

}  // namespace Kestrel
