#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/resources/TemplateFields.h"
#include "framework/fsm/OrnStateMachine.h"
#include "framework/util/EnumNames.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

namespace Kestrel {

class BallCheckPoint;
class BallFactory;
class HeroInfo;

enum class HeroState : int32_t { None = 0, Queue = 1, Physic = 2, Disappear = 3, Fly = 4 };

// A ball on the board: hidden (a merge result), flying back to the born line, travelling it,
// falling through the board under physics and scoring at score points, and leaving at the bottom.
class BallHero : public OrnStateMachine<BallHero, HeroState> {
public:
    // Below this height a falling ball has left the board.
    static constexpr float kFallOutHeight = -50.0f;
    // The gate opens when a ball has travelled this far along the born line.
    static constexpr float kGateDistance = 4.0f;
    // A ground contact faster than this stops the ball.
    static constexpr float kHardLandingSpeed = 6.0f;
    // A ball under physics that has neither earned nor moved a diameter for this long is stuck
    // somewhere no tuning foresaw: it is cleared as a fallen ball is, so it is re-made at the gate.
    static constexpr double kStuckSeconds = 60.0;
    // Within this distance of the born position a flying ball joins the queue.
    static constexpr float kArriveDistance = 0.1f;

    BallFactory* mBaseFactory() const { return _mBaseFactory; }
    std::shared_ptr<HeroInfo> mHeroInfo;
    engine::Animation* mAnimation = nullptr;
    std::string mAnimationName = "score";
    float mBornSpeed = 80.0f;
    float mLadderForce = 1.0f;
    engine::Rigidbody* mRigidbody = nullptr;
    BallCheckPoint* mScorePoint = nullptr;
    float mTriggerTime = 0.0f;
    float mPassTime = 0.0f;
    float mFlyWaitTime = 0.0f;
    float mBornPos = 0.0f;

    static const StateTable<BallHero, HeroState>& States();
    static const engine::FieldList& Fields();

    void Awake() override;

    void SetData(BallFactory* baseFactory, std::shared_ptr<HeroInfo> heroInfo);
    void ChangeState(HeroState next) { SetCurrentState(next); }
    HeroState State() const { return currentState().value_or(HeroState::None); }
    // Out of play and back to the pool; with `clearInParent` it also leaves its board's map.
    void ClearData(bool clearInParent);
    void ReadyFly(float delay);
    void LogicUpdate() { StateUpdate(); }

    // The contact rules (the physics callbacks below call them).
    void TriggerDoor(engine::GameObject* other);
    // A landing on the ground faster than kHardLandingSpeed stops the ball. `speed` is the impact
    // speed: the ball's speed in the step before the contact began (the physics world reports the
    // velocities from before the step that found the contact; the ground does not move).
    void CheckGround(engine::GameObject* other, float speed);
    void PushOnLadder(engine::GameObject* other);

    void OnTriggerEnter(engine::GameObject* other) override { TriggerDoor(other); }
    void OnTriggerStay(engine::GameObject* other) override { TriggerDoor(other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        CheckGround(collision.gameObject, glm::length(collision.relativeVelocity));
    }
    void OnCollisionStay(const engine::Collision& collision) override { PushOnLadder(collision.gameObject); }

private:
    void SetKinematic(bool kinematic);

    void EnterNone();
    void EnterQueue();
    void UpdateQueue();
    void ExitQueue();
    void EnterPhysic();
    void UpdatePhysic();
    void ExitPhysic();
    void EnterDisappear();
    void ExitDisappear();
    void EnterFly();
    void UpdateFly();
    void ExitFly();

    // The stuck-ball watch: cleared when the ball has stayed within a diameter of this point,
    // earning nothing, since this game time.
    void WatchStuck(const glm::vec3& position);
    void RestartStuckWatch();
    void ClearAtEndOfFrame();
    // The ball's look ("Body"): hidden once the ball has fallen behind the board's lower edge, so
    // it never falls across the windows below the board; shown again when it re-enters.
    void ShowBody(bool shown);

    BallFactory* _mBaseFactory = nullptr;
    engine::GameObject* mBody = nullptr;
    glm::vec3 mStuckAnchor{0.0f};
    double mStuckSince = 0.0;
    float mDiameter = 0.0f;
    // Counts the ball's uses, so a clearing asked for in one use never reaches the next.
    uint32_t mUse = 0;
    bool mClearRequested = false;
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::HeroState, {Kestrel::HeroState::None, "None"},
                   {Kestrel::HeroState::Queue, "Queue"}, {Kestrel::HeroState::Physic, "Physic"},
                   {Kestrel::HeroState::Disappear, "Disappear"}, {Kestrel::HeroState::Fly, "Fly"});
