/*
 * Drives one pooled ball through its life on the board. The state machine calls the enter, update
 * and exit handlers from the table: Fly brings the ball to the born position, Queue moves it along
 * the born line, and Physic lets it fall and score until it is cleared. Scripted movement needs a
 * kinematic body, while falling needs a dynamic one, so the handlers switch this at each change.
 * Physics callbacks feed the contact rules at the end. SetData begins a use and ClearData ends it,
 * and both advance mUse so that delayed work from an earlier use is ignored.
 */
#include "world/BallHero.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "economy/data/GameSounds.h"
#include "economy/factory/HeroInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/effects/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "framework/pool/ObjectPool.h"
#include "framework/timing/CoDelegator.h"
#include "world/BallCheckPoint.h"
#include "world/BallFactory.h"
#include "world/WorldTags.h"

namespace Kestrel {

namespace {
// The contact rules run every step for every touch: their tags are compared as interned ids.
const engine::TagId kCheckPointTag = engine::TagId::Of(Tags::CheckPoint);
const engine::TagId kGroundTag = engine::TagId::Of(Tags::Ground);
const engine::TagId kLadderTag = engine::TagId::Of(Tags::Ladder);
}  // namespace

// None and Disappear have no update, so a ball stays in them until something calls ChangeState.
const StateTable<BallHero, HeroState>& BallHero::States() {
    static const StateTable<BallHero, HeroState> table{
        {HeroState::None, {&BallHero::EnterNone, nullptr, nullptr}},
        {HeroState::Queue, {&BallHero::EnterQueue, &BallHero::UpdateQueue, &BallHero::ExitQueue}},
        {HeroState::Physic, {&BallHero::EnterPhysic, &BallHero::UpdatePhysic, &BallHero::ExitPhysic}},
        {HeroState::Disappear, {&BallHero::EnterDisappear, nullptr, &BallHero::ExitDisappear}},
        {HeroState::Fly, {&BallHero::EnterFly, &BallHero::UpdateFly, &BallHero::ExitFly}},
    };
    return table;
}

void BallHero::Awake() {
    if (!mRigidbody) mRigidbody = gameObject()->GetComponent<engine::Rigidbody>();
    if (auto* sphere = gameObject()->GetComponent<engine::SphereCollider>()) {
        // The largest axis scale counts: radius 0.25 under scale (1, 2, 1) gives a diameter of 2 *
        // 0.25 * 2 = 1. The stuck watch and the hiding below the board both measure with it.
        const glm::vec3 scale = transform()->LossyScale();
        mDiameter =
            2.0f * sphere->mRadius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    }
    // Written as a negation so that a NaN diameter is replaced too, as is one of zero.
    if (!(mDiameter > 0.0f)) mDiameter = 0.5f;  // no sphere: about a small ball
    mBody = gameObject()->Find("Body");
}

void BallHero::ShowBody(bool shown) {
    if (mBody && mBody->ActiveSelf() != shown) mBody->SetActive(shown);
}

void BallHero::SetData(BallFactory* baseFactory, std::shared_ptr<HeroInfo> heroInfo) {
    _mBaseFactory = baseFactory;
    mHeroInfo = std::move(heroInfo);
    // Forgetting the last score point lets the new use earn at the very point where the previous
    // one ended.
    mScorePoint = nullptr;
    ++mUse;
    mClearRequested = false;
}

void BallHero::ClearData(bool clearInParent) {
    // Comes first because the exit handlers still need the ball's data: ExitPhysic withdraws
    // mCanMerge from mHeroInfo, which is released below.
    ChangeState(HeroState::None);
    if (mHeroInfo) {
        const int32_t id = mHeroInfo->mHeroID;
        // Only its own entry: a ball re-made under the same id keeps its place in the map.
        if (clearInParent && _mBaseFactory && _mBaseFactory->GetHeroViewWithID(id) == this)
            _mBaseFactory->ClearHero(id);
        mHeroInfo.reset();
    }
    ++mUse;
    ObjectPool::Instance()->Recycle(gameObject(), true);
    // Done after Recycle, so the body takes the position the transform has once pooled, and no
    // speed is carried into the next use.
    if (mRigidbody) {
        mRigidbody->SetVelocity(glm::vec3(0.0f));
        mRigidbody->SetPosition(transform()->Position());
    }
}

void BallHero::ReadyFly(float delay) {
    // EnterFly resets mPassTime but not mFlyWaitTime, so the delay set above counts from this
    // change.
    mFlyWaitTime = delay;
    ChangeState(HeroState::Fly);
}

void BallHero::SetKinematic(bool kinematic) {
    if (mRigidbody) mRigidbody->SetIsKinematic(kinematic);
}

// --- states -------------------------------------------------------------------------------------

void BallHero::EnterNone() {
    SetKinematic(true);
    ShowBody(true);
}

void BallHero::EnterQueue() {
    SetKinematic(true);
    ShowBody(true);
    mBornPos = 0.0f;
    // Equip is the layer that BallUserDrag::Pick searches, so the ball can be picked from here on.
    gameObject()->SetLayerRecursively(int(LayerEnums::Equip));
}

void BallHero::UpdateQueue() {
    if (!_mBaseFactory) return;
    engine::Spline* line = _mBaseFactory->mBornLines;
    // Until the line is ready the ball waits in Queue and tries again on the next update.
    if (!line || !line->IsInitialized()) return;
    if (mBornPos < line->Length()) {
        const float old = mBornPos;
        // At speed 80 and a frame of 0.02 s the ball advances 1.6: it stands at 1.6, 3.2, then
        // 4.8, and the third frame passes the gate mark at 4. The last advance may exceed the
        // line's length; the next update then hands the ball over to physics.
        mBornPos += engine::Time::DeltaTime() * mBornSpeed;
        // Once per pass: a frame that ends exactly on the mark does not open it again in the next.
        if (old < kGateDistance && mBornPos >= kGateDistance) _mBaseFactory->TriggerBornAnim();
        transform()->SetPosition(line->PointAtDistance(mBornPos));
        return;
    }
    // Placed before the state change, because EnterPhysic takes the current position as the anchor
    // of the stuck watch.
    transform()->SetPosition(_mBaseFactory->mFinalPos());
    ChangeState(HeroState::Physic);
}

void BallHero::ExitQueue() {
    SetKinematic(false);
}

void BallHero::EnterPhysic() {
    SetKinematic(false);
    // A ball may merge only while it is in Physic; ExitPhysic takes the permission back.
    if (mHeroInfo) mHeroInfo->mCanMerge = true;
    RestartStuckWatch();
}

void BallHero::UpdatePhysic() {
    // The clearing waits for the end of the frame; this keeps further updates from requesting it
    // again.
    if (mClearRequested) return;
    const glm::vec3 position = transform()->Position();
    if (position.y < kFallOutHeight) {
        ClearAtEndOfFrame();
        return;
    }
    // With the edge at -5 and a diameter of 0.5, the look disappears below -5.5. Only the body
    // child is hidden, so the ball keeps falling until kFallOutHeight.
    if (_mBaseFactory && position.y < _mBaseFactory->LowerEdge() - mDiameter) ShowBody(false);
    WatchStuck(position);
}

void BallHero::ClearAtEndOfFrame() {
    mClearRequested = true;
    // Cleared after the board has walked its balls this frame; a ball taken into a merge or
    // re-made meanwhile has started another use and is left alone.
    const uint32_t use = mUse;
    CoDelegator::WaitForEndCall([this, use] {
        // The state is checked besides the use, because a ball can leave Physic within the same
        // use and must then be kept.
        if (mUse == use && State() == HeroState::Physic) ClearData(true);
    });
}

void BallHero::RestartStuckWatch() {
    mStuckAnchor = transform()->Position();
    mStuckSince = engine::Time::GameTime();
}

void BallHero::WatchStuck(const glm::vec3& position) {
    const glm::vec3 moved = position - mStuckAnchor;
    // Compares squares to avoid a root. The anchor moves only after a full diameter, so a ball
    // trembling on the spot does not restart the clock, however long its path is.
    if (glm::dot(moved, moved) >= mDiameter * mDiameter) {
        mStuckAnchor = position;
        mStuckSince = engine::Time::GameTime();
        return;
    }
    if (engine::Time::GameTime() - mStuckSince < kStuckSeconds) return;
    engine::Log::Warn(
        "ball '{}' (hero {}) stuck at ({:.2f}, {:.2f}, {:.2f}) for {:.0f} s without earning; "
        "cleared to be re-made at the gate",
        gameObject()->Name(), mHeroInfo ? mHeroInfo->mHeroID : -1, position.x, position.y, position.z,
        engine::Time::GameTime() - mStuckSince);
    ClearAtEndOfFrame();
}

void BallHero::ExitPhysic() {
    // Exit handlers leave the body dynamic and the enter handlers of scripted states make it
    // kinematic again. This relies on exit running before the next enter; in the other order
    // ExitFly would undo EnterQueue.
    SetKinematic(false);
    if (mHeroInfo) mHeroInfo->mCanMerge = false;
}

void BallHero::EnterDisappear() {
    SetKinematic(true);
    gameObject()->SetActive(false);
}

void BallHero::ExitDisappear() {
    SetKinematic(false);
    gameObject()->SetActive(true);
}

void BallHero::EnterFly() {
    SetKinematic(true);
    ShowBody(true);
    mPassTime = 0.0f;
}

void BallHero::UpdateFly() {
    mPassTime += engine::Time::DeltaTime();
    if (mPassTime < mFlyWaitTime || !_mBaseFactory) return;
    // This mBornPos is the factory's start position, not the ball's own field of that name, which
    // is a distance along the line.
    const glm::vec3 target = _mBaseFactory->mBornPos();
    const glm::vec3 position = transform()->Position();
    const glm::vec3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    if (distance < kArriveDistance) {
        transform()->SetPosition(target);
        ChangeState(HeroState::Queue);
        return;
    }
    const float step = engine::Time::DeltaTime() * mBornSpeed;
    // With a step of 1.6, a distance of 5 shrinks to 3.4, 1.8 and 0.2, then the ball lands on the
    // target and the next update queues it. The arrival test above also keeps the division away
    // from zero.
    transform()->SetPosition(distance <= step ? target : position + toTarget / distance * step);
}

void BallHero::ExitFly() {
    SetKinematic(false);
}

// --- contacts -----------------------------------------------------------------------------------

void BallHero::TriggerDoor(engine::GameObject* other) {
    if (!other || !other->CompareTag(kCheckPointTag)) return;
    auto* checkPoint = other->GetComponent<BallCheckPoint>();
    if (!checkPoint) return;
    // Enter and stay both lead here, so the remembered point makes one visit earn once: touches A,
    // A, B, A earn three times. Leaving a point does not reset it.
    if (checkPoint != mScorePoint) {
        mScorePoint = checkPoint;
        mTriggerTime = float(engine::Time::GameTime());
        // A ball the data has merged away finishes its animation but earns nothing.
        if (checkPoint->mIsTriggerAddCoin && checkPoint->mIsShow() && mHeroInfo && !mHeroInfo->IsDisposed()) {
            if (mAnimation) mAnimation->Play(mAnimationName);
            const double gain = mHeroInfo->TriggerAddCoin();
            GameSounds::Play(GameSounds::kCoin);  // a crowd of touches makes one tick per interval
            RestartStuckWatch();
            if (_mBaseFactory) {
                const glm::vec3 offset = checkPoint->mCheckPointType == CheckPointType::Fixed1
                                             ? glm::vec3(0.5f, 0.0f, 0.0f)
                                             : glm::vec3(0.0f);
                _mBaseFactory->ShowEarn(mHeroInfo->mHeroID, gain, offset);
            }
        }
    }
    // Outside the block above, so the push and the trigger effect repeat on each reported touch,
    // not just the first.
    if (checkPoint->mIsTriggerForce && mRigidbody)
        mRigidbody->AddForce(other->transform().Forward() * checkPoint->mForce,
                             engine::ForceMode::VelocityChange);
    checkPoint->PlayTrigger();
}

void BallHero::CheckGround(engine::GameObject* other, float speed) {
    // The contact is reported after the step has resolved it: what is left after the bounce would
    // hide the landing, so the speed compared is the one the ball came in with.
    if (!other || !other->CompareTag(kGroundTag) || !mRigidbody) return;
    // A speed of exactly 6 is let through; only faster landings are stopped.
    if (!(speed > kHardLandingSpeed)) return;
    engine::Log::Info(" Hit Ground {} v {}", gameObject()->Name(), speed);
    mRigidbody->SetVelocity(glm::vec3(0.0f));
}

void BallHero::PushOnLadder(engine::GameObject* other) {
    if (!other || !other->CompareTag(kLadderTag) || !mRigidbody) return;
    // Called from OnCollisionStay, so the force acts for as long as the contact is reported.
    mRigidbody->AddForce(other->transform().Forward() * mLadderForce, engine::ForceMode::Force);
}

}  // namespace Kestrel
