/*
 * Runs the flying bonus from its random draw to its exit, using the window object's active flag as
 * the sign that a bonus is in flight. A show event leads to Show, which draws a type and lets
 * Reset start the entry flight; RepeMove and WaitNextLeg then alternate legs and pauses.
 * LogicUpdate ends the flight after the time limit, and a tap ends it early and opens the offer.
 * Positions are kept as offsets from the window and converted to world space only for the
 * transforms and tweens. Tweens and the coroutine must be stopped before a new flight begins.
 */
#include "ui/windows/FlyWrapperWindow.h"

#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/fly/FlyMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenDriver.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/pool/ObjectPool.h"
#include "framework/scene/UtilScene.h"
#include "framework/timing/CoDelegator.h"
#include "ui/art/WindowArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/FlyRewardWindow.h"

namespace Kestrel {

namespace {
constexpr int kUiLayer = 5;
// Relies on SpecialHero being the last enumerator and on values counting up from zero.
constexpr size_t kRewardTypeCount = size_t(FlyRewardType::SpecialHero) + 1;

// Odd points are lifted and even ones lowered by 0.05 to 0.15, which gives a leg its up-and-down
// motion.
float Wobble(int i) {
    return i % 2 == 1 ? engine::Random::Range(0.05f, 0.15f) : engine::Random::Range(-0.15f, -0.05f);
}

engine::GameObject* PutModel(engine::GameObject* container, const std::string& path) {
    if (!container) return nullptr;
    engine::GameObject* model = ObjectPool::Instance()->Get(path, container, true);
    if (!model) return nullptr;
    // A pooled model may come back with the layer and transform of its last use, so all of them
    // are set again.
    Util::SetLayerRecursively(model, kUiLayer);
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    model->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->transform().SetLocalScale(glm::vec3(1.0f));
    return model;
}
}  // namespace

void FlyWrapperWindow::InitCtrl() {
    mFlyWrapperArtWin = gameObject()->GetComponent<FlyWrapperArtWin>();
    if (!mFlyWrapperArtWin) {
        engine::Log::Error("FlyWrapperWindow template has no FlyWrapperArtWin");
    } else if (mFlyWrapperArtWin->rewardModelContainer) {
        rewardModelList = mFlyWrapperArtWin->rewardModelContainer->Children();
    }
    // Every bonus and every leg reuses what is made here, so none of them allocates.
    mCandidates.reserve(kRewardTypeCount);
    engine::GameObject* fly = mFlyWrapperArtWin ? mFlyWrapperArtWin->mFlyRewardTrans : nullptr;
    if (engine::TweenDriver* tweens = engine::TweenDriver::Current(); tweens && fly) {
        tweens->ReservePaths(1, kMovePathPoints);
        tweens->Prepare(&fly->transform());
    }
    gameObject()->SetActive(false);
}

void FlyWrapperWindow::OnOpen() {
    // Opening only arms the listener. The object stays inactive until Show, and IsFlying reads
    // that same flag.
    gameObject()->SetActive(false);
    if (mFlyWrapperArtWin) Ui::OnClick(mFlyWrapperArtWin->btnReward, this, &FlyWrapperWindow::OnRewardClick);
    EventManager::AddListener<LGEventShowFlyReward>(this, &FlyWrapperWindow::OnShowFlyReward);
}

void FlyWrapperWindow::OnClose() {
    EventManager::RemoveListener<LGEventShowFlyReward>(this, &FlyWrapperWindow::OnShowFlyReward);
    gameObject()->SetActive(false);
}

void FlyWrapperWindow::OnShowFlyReward(const LGEventShowFlyReward&) {
    engine::Log::Info("OnShowFlyReward");
    isRecycle = false;
    Show();
}

bool FlyWrapperWindow::IsFlying() const {
    return gameObject()->ActiveSelf();
}

void FlyWrapperWindow::Show() {
    Reset();
    mCandidates.clear();
    const bool fly = FlyMgr::IsEnabled && FlyMgr::HasInstance();
    const BufferMgr* buffs = BufferMgr::HasInstance() ? BufferMgr::Instance() : nullptr;
    for (FlyRewardType type : DataMgr::Instance()->FlyRewardTypes) {
        // AddHero is left out when the fly feature runs and reports the type as disabled. The next
        // three checks leave out a buff that is already running.
        if (type == FlyRewardType::AddHero && fly && !FlyMgr::Instance()->IsFlyTypeEnable(type)) continue;
        if (buffs && type == FlyRewardType::Boost && buffs->BoostOpen) continue;
        if (buffs && type == FlyRewardType::Profit && buffs->ProfitOpen()) continue;
        if (buffs && type == FlyRewardType::AutoCollect && buffs->AutoCollectOpen) continue;
        mCandidates.push_back(type);
    }
    // Cash is always on offer, so the draw never comes up empty.
    if (mCandidates.empty()) mCandidates.push_back(FlyRewardType::Coin);
    // The upper bound has to be exclusive, since the result is used as an index: three candidates
    // give 0, 1 or 2. A type listed twice in FlyRewardTypes is twice as likely.
    curRewardType = mCandidates[size_t(engine::Random::Range(0, int(mCandidates.size())))];
    const std::string name = EnumToString(curRewardType);
    // Template children are matched by name, so each must be named exactly like the enum value it
    // stands for.
    for (engine::GameObject* child : rewardModelList)
        child->SetActive(child->Name() == name);
    if (mFlyWrapperArtWin && curRewardType == FlyRewardType::AddHero)
        mHeroModelOfAdBtn =
            PutModel(mFlyWrapperArtWin->addHeroContainer, FactoryMgr::Instance()->CurMaxHeroShowPrefab());
    if (mFlyWrapperArtWin && curRewardType == FlyRewardType::SpecialHero)
        mSpecialHeroModelOfAdBtn =
            PutModel(mFlyWrapperArtWin->specialHeroContainer, "Kestrel/Hero/SpecialHero");
    gameObject()->SetActive(true);
}

void FlyWrapperWindow::OnRewardClick() {
    // Hide leaves curRewardType alone, so it can still be passed on afterwards.
    Hide();
    FlyRewardWindow::OpenWindow(curRewardType);
}

void FlyWrapperWindow::Hide() {
    if (mHeroModelOfAdBtn) ObjectPool::Instance()->Recycle(mHeroModelOfAdBtn);
    if (mSpecialHeroModelOfAdBtn) ObjectPool::Instance()->Recycle(mSpecialHeroModelOfAdBtn);
    mHeroModelOfAdBtn = nullptr;
    mSpecialHeroModelOfAdBtn = nullptr;
    if (FlyMgr::IsEnabled && FlyMgr::HasInstance()) FlyMgr::Instance()->IsShowFly = false;
    StopAnim();
    gameObject()->SetActive(false);
}

// Also cancels the pending pause; otherwise WaitNextLeg would wake later and start a leg on a
// hidden or departing bonus.
void FlyWrapperWindow::StopAnim() {
    moveTW.Kill();
    repeTW.Kill();
    CoDelegator::StopCoroutineEx(coDelay);
    coDelay = {};
}

// Offsets are in UI world units, as the window's own position is. The bonus flies in the canvas
// plane: UI layout ignores depth, so the offsets keep none.
glm::vec3 FlyWrapperWindow::OffsetToWorld(const glm::vec3& offset) const {
    // With the window at (10, 5, 90), the offset (4, 0, 0) becomes (14, 6, 90): one unit is added
    // to y and the window's depth is kept. FixedPos must undo the same shift, so change both
    // together.
    const glm::vec3 world = offset + gameObject()->transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::vec3(world.x, world.y, gameObject()->transform().Position().z);
}

glm::vec3 FlyWrapperWindow::FixedPos(const glm::vec3& world) const {
    const glm::vec3 offset = world - gameObject()->transform().Position() - glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::vec3(offset.x, offset.y, 0.0f);
}

void FlyWrapperWindow::RandomPos() {
    // The loop ends only if posList holds a point different from repePos, so two entries are the
    // minimum and they must not all be equal. Exact comparison works because repePos is a copy of
    // a list entry.
    if (posList.size() < 2) return;
    glm::vec3 next = repePos;
    while (next == repePos)
        next = posList[size_t(engine::Random::Range(0, int(posList.size())))];
    repePos = next;
}

const std::vector<glm::vec3>& FlyWrapperWindow::GetMovePath(const glm::vec3& start, const glm::vec3& end) {
    // For a leg from (2, 3) to (-2, -3) the x values are 2, 1.2, 0.4, -0.4 and -2, and the first
    // four y values stay near 3.6 before the last stretch drops to -3. The points are built as
    // offsets and converted together at the end, because each one uses the x of the one before.
    // The buffer is shared, so the next call overwrites the returned path.
    std::vector<glm::vec3>& points = mMovePath;
    points[0] = glm::vec3(start.x, 1.2f * start.y, start.z);
    for (int i = 1; i <= 3; ++i)
        points[size_t(i)] =
            glm::vec3(points[size_t(i - 1)].x + (end.x - start.x) / 5.0f, 1.2f * start.y + Wobble(i), 0.0f);
    points[4] = end;
    for (glm::vec3& p : points)
        p = OffsetToWorld(p);
    return points;
}

void FlyWrapperWindow::Reset() {
    StopAnim();
    RandomPos();
    isRecycle = false;
    engine::GameObject* fly = mFlyWrapperArtWin ? mFlyWrapperArtWin->mFlyRewardTrans : nullptr;
    // The time limit counts from here and so includes the two-second entry flight.
    startTime = float(engine::Time::GameTime());
    dir = 1;
    if (!fly) return;
    fly->transform().SetPosition(OffsetToWorld(spawnPos));
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!tweens) return;
    moveTW = tweens->Move(&fly->transform(), OffsetToWorld(repePos), 2.0f)
                 .SetEase(engine::Ease::InOutQuad)
                 .OnComplete([this] { RepeMove(); });
}

void FlyWrapperWindow::RepeMove() {
    engine::GameObject* fly = mFlyWrapperArtWin ? mFlyWrapperArtWin->mFlyRewardTrans : nullptr;
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!fly || !tweens) return;
    RandomPos();
    dir = -dir;
    const glm::vec3 from = FixedPos(fly->transform().Position());
    // The direction flips on every leg and mirrors x: the point (2, -3) becomes (-2, -3) when dir
    // is -1. The centre point is unaffected.
    const glm::vec3 to(repePos.x * float(dir), repePos.y, repePos.z);
    repeTW =
        tweens->Path(&fly->transform(), GetMovePath(from, to), ANIM_TIME).SetEase(engine::Ease::InOutQuad);
    // The wait starts together with the leg, so 4 seconds of flight and 3 of rest make 7 seconds
    // between legs.
    coDelay = CoDelegator::Coroutine(WaitNextLeg());
}

engine::Routine FlyWrapperWindow::WaitNextLeg() {
    co_await engine::WaitForSeconds(ANIM_TIME + WAIT_TIME);
    // Cleared before RepeMove, which stores the handle of the next wait; clearing it afterwards
    // would lose that handle.
    coDelay = {};
    RepeMove();
}

void FlyWrapperWindow::LogicUpdate() {
    if (!gameObject()->ActiveSelf() || isRecycle) return;
    if (float(engine::Time::GameTime()) - startTime < REWARD_DISAPPEAR_TIME) return;
    // Marks the exit as started so that later updates do not restart it.
    isRecycle = true;
    StopAnim();
    engine::GameObject* fly = mFlyWrapperArtWin ? mFlyWrapperArtWin->mFlyRewardTrans : nullptr;
    engine::TweenDriver* tweens = engine::TweenDriver::Current();
    if (!fly || !tweens) {
        Hide();
        return;
    }
    // The exit starts from wherever the bonus is, even in mid-leg, and leaves on the side given by
    // dir: x is 4 or -4 with the default spawnPos.
    const glm::vec3 from = FixedPos(fly->transform().Position());
    const glm::vec3 to(spawnPos.x * float(dir), spawnPos.y, spawnPos.z);
    repeTW = tweens->Path(&fly->transform(), GetMovePath(from, to), 2.0f)
                 .SetEase(engine::Ease::InOutQuad)
                 .OnComplete([this] { Hide(); });
}

}  // namespace Kestrel
