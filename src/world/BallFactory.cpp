/*
 * Shows one factory's board and keeps its balls in step with the factory's data. SetData binds the
 * data, builds the layout and starts the spawn countdown; LogicUpdate then drives merges, balls
 * and countdown, and ClearData undoes it all and returns the board to the pool. The map mHeros,
 * from ball ID to ball, ties the parts together: GenHero fills it, the spawn step looks for IDs
 * missing from it, and merges and reloads take balls out. A merge removes its source balls from
 * the map at once but clears them when its animation ends.
 */
#include "world/BallFactory.h"

#include <algorithm>
#include <limits>

#include "economy/data/GameSounds.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/effects/Animation.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/spline/Spline.h"
#include "framework/camera/CameraMgr.h"
#include "framework/pool/ObjectPool.h"
#include "ui/core/WindowMgr.h"
#include "ui/windows/NoticeWindows.h"
#include "world/BallHero.h"
#include "world/BallLayout.h"
#include "world/BallMergeTuning.h"
#include "world/BoardCameraFit.h"
#include "world/MergeAnimProxy.h"
#include "world/WorldPaths.h"
#include "world/WorldTags.h"

namespace Kestrel {

namespace {

constexpr const char* kNewWorldWindow = "NewWorldWindow";

// The tuning of the merge animation the launcher registered; its defaults without one.
struct MergeTuning {
    float flyTime = 0.3f, rotationTime = 1.0f, radius = 1.0f, angles = 1000.0f, effectTime = 0.5f;
};

// Reads the values anew at each call. A running merge thus keeps the fly time, rotation, radius
// and angles it started with, while FinishMerge reads the effect time again at its end.
MergeTuning ReadMergeTuning() {
    MergeTuning tuning;
    const BallMergeTuning* launch = &BallMergeTuning::Current();
    tuning.flyTime = launch->mMergeFlyTime;
    tuning.rotationTime = launch->mMergeRotationTime;
    tuning.radius = launch->mMergeRadius;
    tuning.angles = launch->mRotationAngles;
    tuning.effectTime = launch->mMergeEffectTime;
    return tuning;
}

}  // namespace

BallFactory::BallFactory() = default;
BallFactory::~BallFactory() = default;

// The start of the born line, parameter 0. Without a line, or before it is initialized, the
// board's own position stands in, so GenHero has a place to put a ball in either case.
glm::vec3 BallFactory::mBornPos() const {
    if (mBornLines && mBornLines->IsInitialized()) return mBornLines->PointAt(0.0f);
    return transform()->Position();
}

glm::vec3 BallFactory::mFinalPos() const {
    if (mBornLines && mBornLines->IsInitialized()) return mBornLines->PointAt(1.0f);
    return transform()->Position();
}

glm::vec3 BallFactory::mMergePos() const {
    return mMergeBallPos ? mMergeBallPos->Position() : transform()->Position();
}

engine::Transform* BallFactory::HeroParent() const {
    return transform();
}

BallHero* BallFactory::GetHeroViewWithID(int32_t heroID) const {
    auto it = mHeros.find(heroID);
    return it == mHeros.end() ? nullptr : it->second;
}

// --- showing a factory ----------------------------------------------------------------------------

void BallFactory::SetData(FactoryInfo* facInfo) {
    // The data has to be set first: CreateLayoutView falls back on it and ShowLockState reads it.
    _mFacInfo = facInfo;
    CreateLayoutView();
    gameObject()->SetActive(true);
    ShowLockState();
    CameraMgr::Instance()->SetBackGround(mBackGroundTex);
    // Replaces the previous countdown with one of mBornInterval, whose action is the spawn step.
    // The action holds a bare this, which is why ClearData stops the countdown before the board
    // goes back to the pool.
    mCountDown = CountDown(mBornInterval, [this] { FixedLogicUpdate(); });
    mCountDown.Start();
}

// Brings the unlock window in line with the data: an unlocked factory closes it if it is open, a
// locked one opens it with the unlock cost. Without data it does nothing.
void BallFactory::ShowLockState() {
    if (!_mFacInfo) return;
    if (_mFacInfo->IsUnlock()) {
        if (WindowMgr::Instance()->IsOpen(kNewWorldWindow))
            WindowMgr::Instance()->CloseWindow(kNewWorldWindow);
        return;
    }
    const double cost = FactoryDataMgr::Instance()->UnlockCost(_mFacInfo->RefFactoryID());
    engine::Log::Info("BallFactory {} is locked; unlock cost {}", _mFacInfo->RefFactoryID(), cost);
    NewWorldWindow::OpenWindow(cost);
}

void BallFactory::LogicUpdate() {
    // From last to first: a merge that ends removes itself from the list.
    for (size_t i = mBallMergeAnims.size(); i-- > 0;) {
        // An ending merge may take out more than itself. With three merges, if the update at index
        // 2 empties the list, index 1 is no longer below the size 0 and is skipped.
        if (i >= mBallMergeAnims.size()) continue;
        std::shared_ptr<MergeAnimProxy> anim = mBallMergeAnims[i];  // alive until its update returns
        anim->LogicUpdate();
    }
    // Walks the live map. Inserting a ball during the walk is allowed for a std::map, but erasing
    // the entry of the ball being updated would invalidate the iterator.
    for (auto& [id, hero] : mHeros)
        hero->LogicUpdate();
    // Ticks after the ball loop, so a ball spawned by this tick gets its first LogicUpdate in the
    // next round.
    mCountDown.Tick();
}

void BallFactory::FixedLogicUpdate() {
    CreateHeroView();
}

// Takes the balls in the order of the data and makes the first whose ID is not in mHeros. With
// balls 4, 7 and 9 in the data and 4 on the board, this step makes 7 and a later one makes 9. The
// return is reached even when GenHero gives null, so the same ball is tried again next time.
void BallFactory::CreateHeroView() {
    if (!_mFacInfo) return;
    for (const auto& heroInfo : _mFacInfo->mHeros) {
        if (mHeros.count(heroInfo->mHeroID)) continue;
        if (BallHero* hero = GenHero(heroInfo)) hero->ChangeState(HeroState::Queue);
        return;  // one ball per step
    }
}

// Takes a ball from the pool, resets it at the born position and enters it in mHeros. It returns
// null, with no entry made, for null info, a missing ball row, a failed pool request or a template
// without BallHero. The state is left to the caller: Queue for the born line, Disappear for a
// merge result.
BallHero* BallFactory::GenHero(const std::shared_ptr<HeroInfo>& heroInfo) {
    if (!heroInfo) return nullptr;
    if (!heroInfo->mRefHero) {
        engine::Log::Error("BallFactory GenHero: ball {} has no ball row for level {}", heroInfo->mHeroID,
                           heroInfo->mLevel());
        return nullptr;
    }
    // The ball template of the ball's level: Prefab of HeroInfo, without building its path text.
    engine::GameObject* object = ObjectPool::Instance()->Get(
        ProjectFolder(kHeroFolder), heroInfo->mRefHero->PrefabName, gameObject(), true);
    if (!object) return nullptr;
    auto* hero = object->GetComponent<BallHero>();
    if (!hero) {
        engine::Log::Error("BallFactory GenHero: template {} has no BallHero",
                           heroInfo->mRefHero->PrefabName);
        ObjectPool::Instance()->Recycle(object, true);
        return nullptr;
    }
    // A pooled object can still carry the transform of its last use, so position, rotation and
    // scale are all set again. The quaternion has w first, which makes it the identity.
    engine::Transform& t = object->transform();
    t.SetPosition(mBornPos());
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    object->SetLayerRecursively(int(LayerEnums::Equip));
    // The entry exists before SetData runs, so a lookup by ID from there finds the ball. The
    // assignment replaces an older pointer without clearing that ball, hence the checks or the
    // erase in the spawn, add and reload paths.
    mHeros[heroInfo->mHeroID] = hero;
    hero->SetData(this, heroInfo);
    return hero;
}

// Makes a given ball at once instead of waiting for the countdown; a ball already on the board is
// left as it is.
void BallFactory::AddHeroView(int32_t heroID) {
    if (!_mFacInfo || mHeros.count(heroID)) return;
    if (BallHero* hero = GenHero(_mFacInfo->HeroOfID(heroID))) hero->ChangeState(HeroState::Queue);
}

// --- merges and reloads ---------------------------------------------------------------------------

void BallFactory::OnMergeHero(int32_t newHeroID, const std::vector<int32_t>& dels) {
    std::vector<BallHero*> collected;
    std::vector<engine::Transform*> transforms;
    for (int32_t id : dels) {
        auto it = mHeros.find(id);
        if (it == mHeros.end()) continue;
        BallHero* ball = it->second;
        // Out of the map at once: LogicUpdate stops driving the ball, and lookups by its ID no
        // longer find it while the animation moves its transform.
        mHeros.erase(it);
        ball->ChangeState(HeroState::None);  // frozen where it is, still visible
        collected.push_back(ball);
        transforms.push_back(ball->transform());
    }
    // Reports but does not stop the merge. If dels holds 3, 5 and 8 and ball 5 is not on the
    // board, the log shows 2 and 3 and the animation runs with two balls.
    if (collected.size() != 3) engine::Log::Error("mergeHeros {} dels {}", collected.size(), dels.size());

    // The result is made before the animation starts, so its ID is in mHeros and the spawn step
    // does not make it a second time. GenHero puts it at the born position, hence the move to the
    // merge point. It waits in Disappear until FinishMerge lets it fly.
    BallHero* newBall = _mFacInfo ? GenHero(_mFacInfo->HeroOfID(newHeroID)) : nullptr;
    if (newBall) {
        newBall->transform()->SetPosition(mMergePos());
        newBall->ChangeState(HeroState::Disappear);
    }

    const MergeTuning tuning = ReadMergeTuning();
    CameraMgr* camera = CameraMgr::Instance();
    auto anim = std::make_shared<MergeAnimProxy>(transforms, nullptr,
                                                 [this, collected, newBall, newHeroID](MergeAnimProxy* self) {
                                                     FinishMerge(self, collected, newBall, newHeroID);
                                                 });
    anim->mAnimTimeStep1 = tuning.flyTime;
    anim->mAnimTimeStep2 = tuning.rotationTime;
    anim->mTarget = mMergePos();
    anim->mRotationDis = tuning.radius;
    anim->mRotationSpeed = tuning.angles;
    // The camera's forward direction is the axis and its right direction the start, two
    // perpendicular vectors read once here, so a later camera turn does not change them.
    anim->mRotationAxis = camera->Forward();
    anim->mRotationStartDir = camera->Right();
    anim->BuildData();
    mBallMergeAnims.push_back(std::move(anim));
}

void BallFactory::FinishMerge(MergeAnimProxy* anim, const std::vector<BallHero*>& collected,
                              BallHero* newBall, int32_t newHeroID) {
    // Copies: removing the animation below destroys the action that holds them.
    const std::vector<BallHero*> balls = collected;
    // These balls left mHeros when the merge began, so no map entry has to be erased for them.
    for (BallHero* ball : balls)
        ball->ClearData(false);
    auto it = std::find_if(mBallMergeAnims.begin(), mBallMergeAnims.end(),
                           [anim](const auto& a) { return a.get() == anim; });
    // Holds the animation until this function returns, since it is the animation's own action that
    // is running. If the list was emptied before, nothing is found and nothing is erased.
    std::shared_ptr<MergeAnimProxy> keep;
    if (it != mBallMergeAnims.end()) {
        keep = *it;
        mBallMergeAnims.erase(it);
    }
    if (mMergeEffect) {
        mMergeEffect->transform()->SetPosition(mMergePos());
        mMergeEffect->Play();
    }
    GameSounds::Play(GameSounds::kMerge);
    // The merged ball may have been re-made meanwhile (a reload of its id); then it is not ours.
    if (newBall && GetHeroViewWithID(newHeroID) == newBall && newBall->State() == HeroState::Disappear)
        newBall->ReadyFly(ReadMergeTuning().effectTime);
}

void BallFactory::OnReloadHero(int32_t heroID, bool isCreate) {
    engine::Log::Info("OnReloadRunner mHeroID {} ", heroID);
    // Erases by key after the clear, which does no harm if clearing the ball has already removed
    // its entry. With isCreate false the method ends there; otherwise a new ball for the same ID
    // starts in Queue.
    if (BallHero* ball = GetHeroViewWithID(heroID)) {
        ball->ClearData(true);
        mHeros.erase(heroID);
    }
    if (isCreate && _mFacInfo)
        if (BallHero* hero = GenHero(_mFacInfo->HeroOfID(heroID))) hero->ChangeState(HeroState::Queue);
}

// --- layout ---------------------------------------------------------------------------------------

void BallFactory::OnReloadLayout() {
    engine::Log::Info("OnReloadLayout");
    if (mUpEffect) mUpEffect->Play();
    // Clearing has to come first, because CreateLayoutView returns at once while mLayout is set.
    ClearLayoutView();
    CreateLayoutView();
}

void BallFactory::CreateLayoutView() {
    if (mLayout) return;
    // The manager's current factory takes precedence over the one this board was given, which
    // serves when there is no manager or no current factory.
    FactoryInfo* current =
        FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
    if (!current) current = _mFacInfo;
    if (!current) return;
    engine::Log::Info("CreateLayoutView level {}", current->mLayoutLevel());
    engine::GameObject* parent = mLayoutContainer ? mLayoutContainer->gameObject() : gameObject();
    engine::GameObject* object =
        ObjectPool::Instance()->Get(ProjectFolder(kLayoutFolder), current->mLayoutPrefabName(), parent, true);
    if (!object) return;
    mLayout = object->GetComponent<BallLayout>();
    if (!mLayout) {
        engine::Log::Error("BallFactory: layout {} has no BallLayout", current->mLayoutPrefabName());
        ObjectPool::Instance()->Recycle(object, true);
        return;
    }
    mLayout->SetData(this);
    const auto bounds = BoardCameraFit::BoardBounds(*this);
    // Without bounds the edge is minus infinity, so no height counts as below the board.
    mLowerEdge = bounds ? bounds->first.y : -std::numeric_limits<float>::infinity();
}

void BallFactory::ClearLayoutView() {
    if (!mLayout) return;
    mLayout->ClearData();
    mLayout = nullptr;
}

// --- clearing -------------------------------------------------------------------------------------

void BallFactory::ClearHero(int32_t heroID) {
    // Drops the map entry and nothing else; the ball itself is neither cleared nor recycled here.
    mHeros.erase(heroID);
}

void BallFactory::ClearHeros() {
    // Works on a copy of the pointers, so an entry erased from mHeros while a ball clears itself
    // cannot break the loop.
    std::vector<BallHero*> balls;
    balls.reserve(mHeros.size());
    for (auto& [id, hero] : mHeros)
        balls.push_back(hero);
    for (BallHero* ball : balls)
        ball->ClearData(true);
    mHeros.clear();
}

void BallFactory::ClearData() {
    engine::Log::Info("BaseFactory ClearData FactoryID {} mHeros {}",
                      _mFacInfo ? _mFacInfo->RefFactoryID() : 0, mHeros.size());
    // Set to null before the rest, so that the spawn step and AddHeroView do nothing if reached
    // during the teardown. The log line above needs it and therefore comes earlier.
    _mFacInfo = nullptr;
    ClearHeros();
    // The copy keeps the loop valid when a text calls HideEarn, which erases from earnProxyList.
    // The merges below are copied likewise, and their shared pointers also keep each one alive
    // through its ClearData.
    const std::vector<IFlyTxtChild*> texts = earnProxyList;
    for (IFlyTxtChild* text : texts)
        text->ClearData();
    earnProxyList.clear();
    const auto anims = mBallMergeAnims;
    for (const auto& anim : anims)
        anim->ClearData();
    mBallMergeAnims.clear();
    ClearLayoutView();
    mCountDown.Stop();
    // Comes last, once balls, texts, merges, layout and countdown are gone, as the board's own
    // object goes back to the pool here.
    ObjectPool::Instance()->Recycle(gameObject(), true);
}

// --- effects --------------------------------------------------------------------------------------

void BallFactory::TriggerBornAnim() {
    if (mFaMen) mFaMen->Play();
}

}  // namespace Kestrel
