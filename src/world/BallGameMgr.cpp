#include "world/BallGameMgr.h"

#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/Send.h"
#include "framework/pool/ObjectPool.h"
#include "world/BallFactory.h"
#include "world/BoardStandIn.h"
#include "world/WorldComponents.h"
#include "world/WorldPaths.h"

namespace Kestrel {

void BallGameMgr::Init() {
    if (mInited) return;
    mInited = true;
    mStandIn = sStandIn;
    RegisterWorldComponents();
    DataMgr::Instance()->ActGameStatusChange.Add(this, &BallGameMgr::OnGameStatusChange);
    Send::RegisterMsg(SendType::FactoryChange, BroadcastCallBack(this, &BallGameMgr::OnFactoryChange));
    EventManager::AddListener<LGEventAddHero>(this, &BallGameMgr::OnAddHero);
    EventManager::AddListener<LGEventMergeHero>(this, &BallGameMgr::OnMergeHero);
    EventManager::AddListener<LGEventReloadHero>(this, &BallGameMgr::OnReloadHero);
    EventManager::AddListener<LGEventReloadLayout>(this, &BallGameMgr::OnReloadLayout);
    EventManager::AddListener<LGEventEarnCoin>(this, &BallGameMgr::OnEarnCoin);
}

void BallGameMgr::LogicUpdate() {
    if (mStandIn) mStandIn->LogicUpdate();
    if (mCurFacView) mCurFacView->LogicUpdate();
}

void BallGameMgr::OnGameStatusChange(const GameStatusData& status) {
    if (status.NewSubStatus == GameSubStatus::Ready) InitFactory();
}

void BallGameMgr::InitFactory() {
    if (!FactoryDataMgr::HasInstance()) return;
    if (mStandIn) {
        FactoryInfo* current = FactoryDataMgr::Instance()->CurFactoryInfo();
        // Example: with factory 3 shown, another Ready for 3 ends here, while one for 4 stores 4
        // and calls Show. Without a current factory the id becomes 0 and Show receives nullptr.
        if (current && current->RefFactoryID() == mStandInFactoryID) return;  // already shown
        mStandInFactoryID = current ? current->RefFactoryID() : 0;
        mStandIn->Show(current);
        return;
    }
    if (mCurFacView) {
        // The game came back to Ready (after a pause): the board on screen stays.
        engine::Log::Info("BallGameMgr InitFactory: board of factory {} already shown",
                          mCurFacView->mFacInfo() ? mCurFacView->mFacInfo()->RefFactoryID() : 0);
        return;
    }
    // When no view could be made, mCurFacView stays null, so the next Ready tries again.
    if (BallFactory* view = CreateView(FactoryDataMgr::Instance()->CurFactoryInfo())) mCurFacView = view;
}

// Returns nullptr when there is no factory, the pool gives no object or the prefab lacks a
// BallFactory. In the last case the object goes back to the pool, so it does not linger under this
// manager.
BallFactory* BallGameMgr::CreateView(FactoryInfo* factoryInfo) {
    if (!factoryInfo) return nullptr;
    engine::GameObject* object = ObjectPool::Instance()->Get(
        ProjectFolder(kFactoryFolder), factoryInfo->FacPrefabName(), gameObject(), false);
    if (!object) return nullptr;
    auto* view = object->GetComponent<BallFactory>();
    if (!view) {
        engine::Log::Error("BallGameMgr: board {} has no BallFactory", factoryInfo->FacPrefabName());
        ObjectPool::Instance()->Recycle(object, true);
        return nullptr;
    }
    view->SetData(factoryInfo);
    return view;
}

void BallGameMgr::OnFactoryChange(SendArgs args) {
    (void)args;
    if (!FactoryDataMgr::HasInstance()) return;
    FactoryInfo* current = FactoryDataMgr::Instance()->CurFactoryInfo();
    if (mStandIn) {
        mStandInFactoryID = current ? current->RefFactoryID() : 0;
        mStandIn->Show(current);
        return;
    }
    // Compares the FactoryInfo objects, not their ids: a different object with the same id gets a
    // new board.
    if (mCurFacView && current == mCurFacView->mFacInfo()) {
        mCurFacView->SetData(current);  // the same factory: refresh its window, background and timer
        return;
    }
    // The old board is cleared before the next one is requested. The result is assigned even when
    // it is null, so mCurFacView never keeps pointing at the cleared board.
    if (mCurFacView) mCurFacView->ClearData();
    mCurFacView = CreateView(current);
}

bool BallGameMgr::IsShown(int32_t factoryID) const {
    if (mStandIn) return mStandInFactoryID != 0 && mStandInFactoryID == factoryID;
    return mCurFacView && mCurFacView->mFacInfo() && mCurFacView->mFacInfo()->RefFactoryID() == factoryID;
}

void BallGameMgr::OnAddHero(const LGEventAddHero& e) {
    if (!IsShown(e.mFactoryID)) return;
    if (mStandIn)
        mStandIn->AddHero(e.mHeroID);
    else
        mCurFacView->AddHeroView(e.mHeroID);
}

void BallGameMgr::OnMergeHero(const LGEventMergeHero& e) {
    if (!IsShown(e.mFactoryID)) return;
    if (mStandIn)
        mStandIn->MergeHero(e.mNewHeroID, e.mDelHeroIds);
    else
        mCurFacView->OnMergeHero(e.mNewHeroID, e.mDelHeroIds);
}

void BallGameMgr::OnReloadHero(const LGEventReloadHero& e) {
    if (!IsShown(e.mFactoryID)) return;
    if (mStandIn)
        mStandIn->ReloadHero(e.mHeroID, e.mIsCreate);
    else
        mCurFacView->OnReloadHero(e.mHeroID, e.mIsCreate);
}

void BallGameMgr::OnReloadLayout(const LGEventReloadLayout& e) {
    if (!IsShown(e.mFactoryID)) return;
    if (mStandIn)
        mStandIn->ReloadLayout();
    else
        mCurFacView->OnReloadLayout();
}

void BallGameMgr::OnEarnCoin(const LGEventEarnCoin& e) {
    // An amount earned by a ball elsewhere than at a score point pops above that ball (a stand-in
    // shows nothing).
    if (!mStandIn && IsShown(e.mFactoryID)) mCurFacView->ShowEarn(e.mTargetID, e.mCoin, glm::vec3(0.0f));
}

}  // namespace Kestrel
