#include "app/AutoPlayer.h"

#include <limits>

#include "app/launch/GameLaunch.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/Time.h"

namespace kestrel {

void AutoPlayer::Update() {
    mSinceTap += engine::Time::DeltaTime();
    if (mSinceTap < kTapIntervalSecs) return;
    mSinceTap = 0.0f;
    if (!Kestrel::GameLaunch::IsEnabled() || !Kestrel::GameLaunch::Instance()->inited) return;
    if (!Kestrel::FactoryDataMgr::HasInstance()) return;
    Kestrel::FactoryInfo* factory = Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo();
    if (!factory) return;

    enum class Action { None, Summon, Layout, Income };
    Action best = Action::None;
    double bestCost = std::numeric_limits<double>::infinity();
    auto consider = [&](Action action, bool allowed, double cost) {
        if (allowed && cost < bestCost) {
            best = action;
            bestCost = cost;
        }
    };
    // A merge frees two slots and raises income at once, so the player takes it whenever it can.
    if (factory->CanMergeHero().mSuccess) {
        mMerges += factory->MergeHero();
        return;
    }
    consider(Action::Summon, factory->CanSummonUp().mSuccess, factory->SummonTimesUpCost());
    consider(Action::Layout, factory->CanUpLayout().mSuccess, factory->UpLayoutCost());
    consider(Action::Income, factory->CanIncomeUp().mSuccess, factory->IncomeUpCost());

    switch (best) {
        case Action::Summon:
            mSummons += factory->UpSummon();
            break;
        case Action::Layout:
            mLayoutUps += factory->UpLayout();
            break;
        case Action::Income:
            mIncomeUps += factory->UpIncome();
            break;
        case Action::None:
            break;
    }
}

}  // namespace kestrel
