/*
 * Brings the game up in a fixed order and then drives its managers every frame. Start launches the
 * InitClient coroutine, which registers windows, loads the tables, waits for the player's
 * agreement, builds the managers in InitLogic and settles the stored version. The inited flag
 * divides the two phases: until InitLogic sets it, LogicTick does no more than advance Simulation,
 * and the quit and focus handlers leave the offline manager alone. The virtual hooks let the
 * concrete launcher add its own work at set points of this path.
 */
#include "app/launch/LaunchBase.h"

#include <clocale>
#include <locale>

#include "adplatform/PlatformManager.h"
#include "app/launch/LaunchTables.h"
#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/auto/AutoMgr.h"
#include "economy/boost/BufferMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/fly/FlyMgr.h"
#include "economy/modules/AchievementMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/ShopMgr.h"
#include "economy/modules/SpinMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "economy/offline/PlayTimeMgr.h"
#include "economy/report/RateMgr.h"
#include "economy/report/ReportMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/resources/JsonAsset.h"
#include "engine/store/SettingsStore.h"
#include "framework/camera/CameraMgr.h"
#include "framework/data/ProjectRes.h"
#include "framework/debug/DebugMgr.h"
#include "framework/debug/DynamicFrameMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/pool/ObjectPool.h"
#include "framework/save/CfgKeys.h"
#include "framework/timing/CoDelegator.h"
#include "framework/timing/Simulation.h"
#include "kestrel/Version.h"
#include "localization/I18N.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/WindowComponents.h"

namespace Kestrel {

namespace {
// Managers whose module is off are never created by InitLogic, so they are passed over here.
template <class Manager>
void TickIfPresent() {
    if (Manager::HasInstance()) Manager::Instance()->LogicUpdate();
}

std::string WindowNameOf(const std::string& templatePath) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path. "UI/Win_Shop" becomes "Shop".
    std::string name = templatePath.substr(templatePath.find_last_of('/') + 1);
    for (size_t at; (at = name.find("Win_")) != std::string::npos;)
        name.erase(at, 4);
    return name;
}
}  // namespace

LaunchBase::LaunchBase() = default;
LaunchBase::~LaunchBase() {
    // Withdraws the address handed over in InitLauncher, since the member dies with this object.
    ProjectRes::Forget(&mProjectShortName);
}

void LaunchBase::InitLauncher() {
    engine::Log::Info(" Launch Awake Begin......");
    ProjectRes::UseShortName(&mProjectShortName);
    // Numbers print and parse with "." and no group separators in every thread.
    std::setlocale(LC_ALL, "C");
    // Needed besides setlocale for C++ streams: those built from here on take this locale, while
    // earlier ones keep theirs.
    std::locale::global(std::locale::classic());
    engine::Screen::SetSleepTimeoutNever(true);
}

std::string LaunchBase::ProjectResPath(const std::string& path) const {
    return mProjectShortName + "/" + path;
}

void LaunchBase::SaveData() {
    // Writes nothing itself; the listeners to this event do the saving.
    EventManager::Broadcast(LGEventGameSave());
}

void LaunchBase::Start() {
    // InitClient reads this key later. Its empty default is how a first launch is recognised.
    mGameVersion = std::make_unique<StringCfgKey>("Game_Version", "");
    // Runs before the coroutine starts, so feature switches set in the hook are in place when
    // InitLogic reads them.
    OnPreInit();
    CoDelegator::Coroutine(InitClient());
}

void LaunchBase::RegisterWindowTemplates() {
    RegisterWindowComponents();
    std::vector<std::string> templates;
    if (auto resUsed = engine::LoadJsonAsset("ResUsed")) {
        const Json::Value& list = (*resUsed)["mUIPrefabs"];
        if (list.isArray())
            for (const auto& item : list)
                if (item.isString()) templates.push_back(item.asString());
    } else {
        // A failed load is logged and start-up goes on with the launcher's own list.
        engine::Log::Error(
            "ResUsed could not be loaded; only the launcher's window templates are registered");
    }
    // The launcher's own templates are registered after those from ResUsed.
    templates.insert(templates.end(), mUIPrefabs.begin(), mUIPrefabs.end());
    for (const auto& path : templates)
        WindowMgr::Instance()->RegPrefab(WindowNameOf(path), path);
}

engine::Routine LaunchBase::InitClient() {
    RegisterWindowTemplates();
    // The loading window also ties the UI terms' language to the game's (a pick made earlier stays).
    WindowMgr::Instance()->OpenWindow("LoadingWindow");
    // Waits until every table loader has finished, so InitLogic and the managers it creates can
    // count on the tables.
    co_await engine::WaitForRoutine(CoDelegator::Coroutine(InitRefDatas()));

    PlatformManager::Instance()->showFirstStartTip();
    // InitLogic comes after this wait, so none of the managers it creates exist before the
    // agreement step is over.
    co_await engine::WaitForRoutine(CoDelegator::Coroutine(PlatformManager::Instance()->waitAgreement()));

    InitLogic();

    // A copy taken before SetVal, so OnVersionUpgrade still gets the old version. Both hooks run
    // with the managers ready, and an unchanged version calls neither.
    std::string stored = mGameVersion->Val();
    std::string current = kestrel::kAppVersion;
    if (stored.empty()) {
        mGameVersion->SetVal(current);
        OnVersionInit(current);
    } else if (stored != current) {
        mGameVersion->SetVal(current);
        OnVersionUpgrade(stored, current);
    }
    // Comes after the version hooks, so the backup is taken once they have made their changes.
    DataMgr::Instance()->TakeLaunchBackup();
}

engine::Routine LaunchBase::InitRefDatas() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    std::vector<engine::Routine> co_list;
    AppendFeatureTableLoaders(co_list);
    OnProcessRefDatas(co_list);
    const size_t count = co_list.size();  // loaders appended from here on are not run
    // The loaders run one at a time, the features' tables first, so a later loader may rely on the
    // tables of an earlier one.
    for (size_t i = 0; i < count; ++i)
        co_await engine::WaitForRoutine(CoDelegator::Coroutine(std::move(co_list[i])));
    engine::Log::Info("RefDataMgr Init End!!!");
    co_await engine::WaitForNextFrame{};
}

void LaunchBase::InitLogic() {
    WindowMgr::Instance()->mUIPath = ProjectResPath("UI");
    ObjectPool::Instance()->Init();
    CameraMgr::Instance()->Init();
    // The predicate is stored and not evaluated here, so it reflects the windows open at the time
    // it is asked.
    CameraMgr::Instance()->SetCanCtrl([] { return !WindowMgr::Instance()->IsBlockCtrl(); });
    // Precedes every manager's Create below, so their start-up can use the data manager.
    DataMgr::Instance()->Init(mProjectShortName);
    // The modules that pay or cost diamonds bring the diamond balance onto the screen.
    if (UpgradeMgr::IsEnabled || MissionMgr::IsEnabled || ShopMgr::IsEnabled || SpinMgr::IsEnabled)
        DataMgr::Instance()->mEnableDiamond = true;

    if (DebugMgr::IsDebug) ReportMgr::Create();
    AutoMgr::Create();
    PlayTimeMgr::Create();
    NoAdMgr::Create();
    RateMgr::Create();
    BufferMgr::Create();
    CoinMgr::Create();
    // The IsEnabled flags decide here which modules exist; switching one on later creates nothing,
    // and TickIfPresent then skips it.
    if (UpgradeMgr::IsEnabled) UpgradeMgr::Create();
    if (TipMgr::IsEnabled) TipMgr::Create();
    if (MissionMgr::IsEnabled) MissionMgr::Create();
    if (AchievementMgr::IsEnabled) AchievementMgr::Create();
    if (ShopMgr::IsEnabled) ShopMgr::Create();
    if (SpinMgr::IsEnabled) SpinMgr::Create();
    if (OfflineMgr::IsEnabled) OfflineMgr::Create();
    if (FlyMgr::IsEnabled) {
        FlyMgr::Create();
        WindowMgr::Instance()->OpenWindow("FlyWrapperWindow");
    }
    if (AdTriggerMgr::IsEnabled) AdTriggerMgr::Create();

    // The concrete launcher's turn comes once the framework's managers exist and before inited
    // lets frames tick them.
    OnInitLogic();
    InitBaseCommands();
    if (OfflineMgr::IsEnabled) OfflineMgr::Instance()->OnPause(false);
    DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready);
    WindowMgr::Instance()->CloseWindow("LoadingWindow");
    // Set last, so LogicTick never reaches a half-built set of managers.
    inited = true;
}

void LaunchBase::InitBaseCommands() {
    auto* debug = DebugMgr::Instance();
    debug->AddDebugMenu("清除", [] { DataMgr::Instance()->ClearData(); });
    // Pays two hours of base income at once: at 50 per second, 50 * 7200 = 360000.
    debug->AddDebugMenu("二小时-A", KeyCode::A, [] {
        if (CoinMgr::HasInstance())
            CoinMgr::Instance()->AddCoin(FactoryMgr::Instance()->IncomeBasePerSec() * 7200.0);
    });
    debug->AddDebugMenu("加钱-Q", KeyCode::Q, [] {
        if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(1e96);
    });
    debug->AddDebugMenu("钻石-W", KeyCode::W, [] { DataMgr::Instance()->AddDiamond(1e30); });
    debug->AddDebugMenu("NoAd", [] {
        if (NoAdMgr::HasInstance()) NoAdMgr::Instance()->NoAd();
    });
    debug->AddDebugMenu("Gift", [] {
        // The commands look for their manager when they are used, because its module may be off.
        if (!TipMgr::IsEnabled || !TipMgr::HasInstance()) return;
        TipMgr::Instance()->RandomGift();
        TipMgr::Instance()->RandomGold();
    });
    debug->AddDebugMenu("OpenBoost-R", KeyCode::R, [] {
        if (BufferMgr::HasInstance()) BufferMgr::Instance()->OpenBoost();
    });
    debug->AddDebugMenu("飞行-T", KeyCode::T, [] {
        if (FlyMgr::IsEnabled && FlyMgr::HasInstance()) FlyMgr::Instance()->OpenFly();
    });
    debug->AddDebugMenu("Dynamic", [] {
        if (DynamicFrameMgr::IsEnabled()) DynamicFrameMgr::Instance()->IncForceDynamic();
    });
}

void LaunchBase::Update() {
    LogicTick();
}

void LaunchBase::LogicTick() {
    // Stands before the inited test, so simulation time also advances during loading. Clearing
    // mIsUpdateOtherMgr stops it along with the managers.
    if (mIsUpdateOtherMgr) Simulation::Tick();
    if (!inited) return;
    // The order within a frame is data, managers, windows, camera, then the game's own logic,
    // which therefore sees the results of all the others.
    if (mIsUpdateDataMgr) DataMgr::Instance()->LogicUpdate();
    if (mIsUpdateOtherMgr) {
        TickIfPresent<AutoMgr>();
        TickIfPresent<PlayTimeMgr>();
        TickIfPresent<BufferMgr>();
        TickIfPresent<CoinMgr>();
        // The flag is asked again each frame, so a module switched off after its creation stops
        // ticking.
        if (TipMgr::IsEnabled) TickIfPresent<TipMgr>();
        if (FlyMgr::IsEnabled) TickIfPresent<FlyMgr>();
        if (AdTriggerMgr::IsEnabled) TickIfPresent<AdTriggerMgr>();
        WindowMgr::Instance()->LogicUpdate();
    }
    if (mIsUpdateCameraMgr) CameraMgr::Instance()->LogicUpdate();
    if (mIsUpdateGameLogic) OnLogicUpdate();
}

void LaunchBase::OnApplicationQuit() {
    engine::Log::Info("OnApplicationQuit");
    // Goes before SaveData, so whatever the pause changes is in place when the save event goes
    // out. Quitting during loading skips it but still broadcasts the save.
    if (OfflineMgr::IsEnabled && inited) OfflineMgr::Instance()->OnPause(true);
    SaveData();
    // Damage found at the next launch then costs nothing of this session.
    if (inited) DataMgr::Instance()->TakePlayBackup();
}

void LaunchBase::OnApplicationFocus(bool focus) {
    engine::Log::Info("OnApplicationFocus {}", focus ? "True" : "False");
    // Losing focus pauses and regaining it resumes, hence the negation.
    if (OfflineMgr::IsEnabled && inited) OfflineMgr::Instance()->OnPause(!focus);
    if (!focus) {
        // Clears before the save below, so the save event finds the data already cleared.
        if (NoAdMgr::IsEnabled && NoAdMgr::HasInstance()) NoAdMgr::Instance()->ClearNoUsedData();
        SaveData();
    }
}

}  // namespace Kestrel
