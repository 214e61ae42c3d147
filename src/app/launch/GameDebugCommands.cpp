// The game launcher's debug commands and routines for the factory board.
#include <algorithm>
#include <string>

#include "adplatform/MetaAdPluginDemo.h"
#include "app/launch/GameLaunch.h"
#include "economy/factory/FactoryDataMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/debug/DebugMgr.h"
#include "framework/timing/CoDelegator.h"
#include "refdata/tables/RefHero.h"
#include "ui/windows/MsgTipWindow.h"

namespace Kestrel {

namespace {

// Gives null while no factory manager exists, without reaching for its instance. Callers have to
// test the result before using it.
FactoryInfo* CurrentFactory() {
    return FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
}

// Ends only when IsMaxLayoutLevel turns true, so OnSuccessUpLayout must bring the layout nearer to
// its maximum on each pass. Unlike the Z command, it does not ask CanADUpLayout first.
void UpLayoutToMax(FactoryInfo* factory) {
    while (!factory->IsMaxLayoutLevel())
        factory->OnSuccessUpLayout();
}

}  // namespace

void GameLaunch::RegisterGameCommands() {
    auto* debug = DebugMgr::Instance();
    debug->AddDebugMenu("升级size-Z", KeyCode::Z, [] {
        FactoryInfo* factory = CurrentFactory();
        if (factory && factory->CanADUpLayout().mSuccess)
            factory->OnSuccessUpLayout();
        else
            MsgTipWindow::ShowTip("升级size失败");
    });
    debug->AddDebugMenu("召唤-X", KeyCode::X, [] {
        FactoryInfo* factory = CurrentFactory();
        if (factory && factory->CanADSummonUp().mSuccess)
            factory->OnSuccessUpSummon(0, true);
        else
            MsgTipWindow::ShowTip("召唤失败");
    });
    debug->AddDebugMenu("合成-C", KeyCode::C, [] {
        FactoryInfo* factory = CurrentFactory();
        if (factory && factory->CheckMergeHeroNum() > 0)
            factory->OnSuccessMergeHero();
        else
            MsgTipWindow::ShowTip("合成失败");
    });
    debug->AddDebugMenu("满级全部-V", KeyCode::V, [this] {
        if (FactoryInfo* factory = CurrentFactory()) {
            UpLayoutToMax(factory);
            CoDelegator::Coroutine(CreateMaxHero());
        }
    });
    debug->AddDebugMenu("满级随机-B", KeyCode::B, [this] {
        if (FactoryInfo* factory = CurrentFactory()) {
            UpLayoutToMax(factory);
            CoDelegator::Coroutine(CreateRandomHero());
        }
    });
    // The ad layer's test scene: each ad kind by hand, with its result.
    debug->AddDebugMenu("MetaAdPluginDemo", [] { MetaAdPluginDemo::Open(); });
    debug->DebugForever([] {
        std::string ids;
        if (FactoryInfo* factory = CurrentFactory())
            for (int32_t id : factory->mKeyHeroIDs->Val())
                ids += std::to_string(id) + ",";
        return ids;
    });
}

int32_t GameLaunch::DebugHeroLevel() const {
    // The ball table has its own model up to its last level; past it a ball would borrow the model
    // of a lower level and read as that level, so the debug balls stop at the last modelled one.
    return std::clamp(mMaxHeroLevel, 1, RefHero::MaxRefHeroLevel);
}

engine::Routine GameLaunch::CreateMaxHero() {
    if (DebugHeroLevel() != mMaxHeroLevel)
        engine::Log::Info("CreateMaxHero makes level {} balls, the highest with a model of its own (not {})",
                          DebugHeroLevel(), mMaxHeroLevel);
    for (;;) {
        FactoryInfo* factory = CurrentFactory();
        if (!factory || !factory->CanADSummonUp().mSuccess) co_return;
        factory->OnSuccessUpSummon(DebugHeroLevel(), false);
        co_await engine::WaitForSeconds(0.2);
    }
}

engine::Routine GameLaunch::CreateRandomHero() {
    for (;;) {
        FactoryInfo* factory = CurrentFactory();
        if (!factory || !factory->CanADSummonUp().mSuccess) co_return;
        const int32_t top = DebugHeroLevel();
        factory->OnSuccessUpSummon(engine::Random::Range(1, top + 1), false);
        co_await engine::WaitForSeconds(0.2);
    }
}

}  // namespace Kestrel
