/*
 * Owns the factories, remembers which one is shown, and handles moving between them and paying to
 * unlock them. Init builds the factories from the table, repairs the saved id of the shown one and
 * opens factory 1 when needed; FactoryOfID makes further ones on demand. There are two ways to
 * unlock: the ByGlobal methods charge the CoinMgr account, while CanUnlock and TryUnlock charge
 * the previous factory's own account. A change of the shown factory or its state is announced with
 * FactoryChange, after the new state is stored.
 */
#include "economy/factory/FactoryDataMgr.h"

#include <algorithm>

#include "adplatform/PlatformManager.h"
#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryKeys.h"
#include "economy/fly/FlyMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "framework/camera/CameraMgr.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/Send.h"
#include "framework/save/LoadedValue.h"
#include "localization/ScriptLocalization.h"
#include "ui/windows/MsgTipWindow.h"

namespace Kestrel {

// Factories unlock one after the other, so the shown one is at most the one after the highest
// unlocked; a stored id beyond it (a damaged save) would show a board the player never reached.
void FactoryDataMgr::CheckShownFactory() {
    // Counts unlocked factories upward from 1 and stops at the first locked one. With 1 and 2
    // unlocked, a stored 3 stays, since it is the next to unlock, but a stored 5 is repaired to 2.
    // With none unlocked, a stored 4 becomes 1.
    const int32_t shown = mKeyCurFacID->Val();
    int32_t highest = 0;
    while (highest < shown && highest < MaxFactoryID) {
        FactoryInfo* next = FactoryOfID(highest + 1);
        if (!next || !next->IsUnlock()) break;
        ++highest;
    }
    // Widened to 64 bits because highest can reach the int32 maximum, where adding 1 would
    // overflow.
    if (shown > int64_t(highest) + 1)
        LoadedValue::RepairTo(*mKeyCurFacID, std::max(highest, MinFactoryID),
                              fmt::format("the highest unlocked factory {}", highest));
}

void FactoryDataMgr::Init() {
    for (const auto& [key, row] : RefFactory::cacheMap) {
        mFactoryDic.insert_or_assign(key, std::make_unique<FactoryInfo>(row));
        engine::Log::Info("InitDic item.Key {} ", key);
    }
    // The limits must be set before CheckShownFactory, because FactoryOfID rejects ids above
    // MaxFactoryID.
    MaxFactoryID = std::numeric_limits<int32_t>::max();
    MinFactoryID = 1;

    mKeyHeroSkin = std::make_unique<IntCfgKey>(FactoryKeys::kHeroSkin, 0);
    mKeyCurFacID = std::make_unique<IntCfgKey>(FactoryKeys::kCurFacID, 1);
    LoadedValue::Within(*mKeyCurFacID, MinFactoryID, std::numeric_limits<int32_t>::max());
    mKeyCurFacID->SetVal(std::clamp(mKeyCurFacID->Val(), MinFactoryID, MaxFactoryID));
    CheckShownFactory();

    // Comes after the repair, which may itself have put the player back on factory 1. Factory 1 is
    // opened here without payment, through the same Init call that the paid unlocks use.
    if (CurFacID() == 1) {
        FactoryInfo* first = FactoryOfID(1);
        if (!first) {
            engine::Log::Error("FactoryDataMgr: the factory table has no row for factory 1");
        } else if (!first->IsUnlock()) {
            engine::Log::Info("Init Fac Data");
            first->Init();
        }
    }

    EventManager::AddListener<UIEventSummonHeroByAD>(this, &FactoryDataMgr::OnSummonHeroByAD);
    EventManager::AddListener<UIEventHeroSelected>(this, &FactoryDataMgr::OnHeroSelected);
    EventManager::AddListener<UIEventEnterNextWorld>(this, &FactoryDataMgr::OnEnterNextWorld);

    // FlyMgr has to exist before this Init, or the check is not installed. The lambda looks the
    // factory up at each call, so it follows the player to another factory.
    if (FlyMgr::HasInstance()) {
        FlyMgr::Instance()->mFuncCheckAddHero = [this] {
            FactoryInfo* factory = CurFactoryInfo();
            return factory && factory->CanADSummonUp().mSuccess;
        };
    }
    IsEnabled = true;
}

// Updates every factory made so far, not only the shown one.
void FactoryDataMgr::LogicUpdate() {
    for (auto& [id, factory] : mFactoryDic)
        factory->LogicUpdate();
}

// Returns null for an id out of range or without a table row, so callers must test the result. A
// factory missing from the dictionary is made on first request; the dictionary keeps ownership,
// and callers only borrow the pointer.
FactoryInfo* FactoryDataMgr::FactoryOfID(int32_t facID) {
    if (facID < 1 || facID > MaxFactoryID) return nullptr;
    auto found = mFactoryDic.find(facID);
    if (found != mFactoryDic.end()) return found->second.get();
    auto row = RefFactory::GetRef(facID);
    if (!row) return nullptr;
    auto [it, added] = mFactoryDic.emplace(facID, std::make_unique<FactoryInfo>(std::move(row)));
    return it->second.get();
}

// --- Navigation ---

bool FactoryDataMgr::IsShowPre() {
    return int64_t(CurFacID()) - 1 >= MinFactoryID;
}

bool FactoryDataMgr::IsShowNext() {
    // The shown factory must be unlocked, so the player can look at most one locked factory ahead.
    return CurFacID() != MaxFactoryID && mIsUnlock();
}

bool FactoryDataMgr::IsShowUnlock() {
    // Testing for the maximum first also keeps the + 1 below from overflowing.
    if (CurFacID() == MaxFactoryID || !mIsUnlock()) return false;
    FactoryInfo* next = FactoryOfID(CurFacID() + 1);
    return next && !next->IsUnlock();
}

// Checks only the id range, not whether the current factory is unlocked; IsShowNext holds that
// rule.
void FactoryDataMgr::NextFactor(bool isNext) {
    const int64_t next = int64_t(CurFacID()) + (isNext ? 1 : -1);
    if (next < MinFactoryID || next > MaxFactoryID) {
        // A move off the ends would show a factory that cannot exist.
        engine::Log::Error("FactoryDataMgr NextFactor refused: factory {} is out of [{}, {}]", next,
                           MinFactoryID, MaxFactoryID);
        return;
    }
    // Stored before the message goes out, so that a listener reading the current factory gets the
    // new one.
    SetCurFacID(int32_t(next));
    Send::SendMsg(SendType::FactoryChange);
    CameraMgr::Instance()->ResetPos();
}

// Stores the id without a range check or a message; both are left to the caller.
void FactoryDataMgr::SetCurFacID(int32_t facID) {
    mKeyCurFacID->SetVal(facID);
}

// --- Unlocking ---

double FactoryDataMgr::UnlockCost(int32_t facID) const {
    // Grows linearly from zero: with a base of 1000, factory 1 costs 0, factory 2 costs 2000 and
    // factory 3 costs 4000.
    return FactoryTuning::Current().mBaseFacUnlockCost * (double(facID) - 1.0) * 2.0;
}

CheckResult FactoryDataMgr::CanUnlockByGlobal(int32_t facID) {
    FactoryInfo* factory = FactoryOfID(facID);
    if (!factory || factory->IsUnlock()) return CheckResult::DefaultFail;
    const double cash = CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoin() : 0.0;
    // Written as a negated >= so that a NaN on either side counts as not enough cash.
    if (!(cash >= UnlockCost(facID))) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess;
}

bool FactoryDataMgr::TryUnlockByGlobal(int32_t facID) {
    // The check is repeated at the moment of purchase, so a request from an outdated button spends
    // nothing.
    if (!CanUnlockByGlobal(facID).mSuccess) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_CheckFailed());
        return false;
    }
    CoinMgr::Instance()->AddCoin(-UnlockCost(facID));
    FactoryOfID(facID)->Init();
    return true;
}

// Unlocks the factory already on screen: the player first moves to the locked one, then pays.
// UnlockAndEnter works the other way round, paying first and then moving.
bool FactoryDataMgr::UnlockCurWorld() {
    if (!TryUnlockByGlobal(CurFacID())) return false;
    Send::SendMsg(SendType::FactoryChange);
    return true;
}

CheckResult FactoryDataMgr::CanUnlock(int32_t facID) {
    FactoryInfo* factory = FactoryOfID(facID);
    // The previous factory pays. Factory 1 has none, as FactoryOfID(0) is null, so it cannot be
    // unlocked this way.
    FactoryInfo* payer = FactoryOfID(facID - 1);
    if (!factory || !payer || factory->IsUnlock()) return CheckResult::DefaultFail;
    if (!(payer->mCoinBean->mCoin() >= UnlockCost(facID)))
        return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
    return CheckResult::DefaultSuccess;
}

bool FactoryDataMgr::TryUnlock(int32_t facID) {
    if (!CanUnlock(facID).mSuccess) {
        MsgTipWindow::ShowTip(ScriptLocalization::Msg_CheckFailed());
        return false;
    }
    FactoryOfID(facID - 1)->mCoinBean->AddCoin(-UnlockCost(facID));
    FactoryOfID(facID)->Init();
    return true;
}

bool FactoryDataMgr::UnlockAndEnter(int32_t facID) {
    if (!TryUnlock(facID)) return false;
    SetCurFacID(facID);
    Send::SendMsg(SendType::FactoryChange);
    return true;
}

// --- Views of the current factory ---

bool FactoryDataMgr::mIsUnlock() {
    FactoryInfo* factory = CurFactoryInfo();
    return factory && factory->IsUnlock();
}

double FactoryDataMgr::IncomeBasePerSec() {
    FactoryInfo* factory = CurFactoryInfo();
    // Without a current factory these views return neutral values: no income, level 1, an empty
    // prefab name.
    return factory ? factory->IncomeBasePerSec() : 0.0;
}

int32_t FactoryDataMgr::CurMaxHeroLevel() {
    FactoryInfo* factory = CurFactoryInfo();
    return factory ? factory->CurMaxHeroLevel() : 1;
}

std::string FactoryDataMgr::CurMaxHeroShowPrefab() {
    FactoryInfo* factory = CurFactoryInfo();
    return factory ? factory->HeroLevel2ShowPrefab(factory->CurMaxHeroLevel()) : std::string();
}

CoinBean* FactoryDataMgr::mCoinBean() {
    FactoryInfo* factory = CurFactoryInfo();
    // Null is a valid answer here: CoinMgr's mCoinBean uses the global account when a provider
    // returns null.
    return factory ? factory->mCoinBean.get() : nullptr;
}

float FactoryDataMgr::mBannerHeight() {
    // Room only while a banner is really on the screen: a banner that is allowed but not (yet)
    // shown would leave an empty strip under the actions and shrink the board's frame for nothing.
    const bool banner = NoAdMgr::HasInstance() && NoAdMgr::Instance()->mIsShowBanner() &&
                        PlatformManager::IsEnabled() && PlatformManager::Instance()->isBannerShowing();
    const int height = engine::Screen::Height();
    // Inversely proportional to the screen height: about 116.7 at 1920 and 233.5 at 960. The
    // height test prevents a division by zero.
    return banner && height > 0 ? 224112.0f / float(height) : 0.0f;
}

// --- Requests from windows ---

void FactoryDataMgr::OnSummonHeroByAD(const UIEventSummonHeroByAD&) {
    if (FactoryInfo* factory = CurFactoryInfo())
        factory->OnSuccessUpSummon(factory->CurMaxHeroLevel(), false);
}

void FactoryDataMgr::OnHeroSelected(const UIEventHeroSelected& e) {
    FactoryInfo* factory = CurFactoryInfo();
    if (!factory) return;
    // The chosen type is set before the summon at the same level. The cast does not check mIndex,
    // so the sender must pass a valid HeroType value.
    factory->SetHeroLevelType(e.mLevel, HeroType(e.mIndex));
    factory->OnSuccessUpSummon(e.mLevel, false);
}

void FactoryDataMgr::OnEnterNextWorld(const UIEventEnterNextWorld&) {
    // Does not move to another factory; it tries to unlock the shown one, and a refusal shows the
    // tip from TryUnlockByGlobal.
    UnlockCurWorld();
}

}  // namespace Kestrel
