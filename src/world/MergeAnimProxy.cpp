/*
 * Moves a group of balls through a two-phase merge by setting their positions from elapsed time.
 * Construction ends in BuildData, which records start and circle points; LogicUpdate then adds the
 * frame's delta time and derives each position from those stored points, so rounding errors do not
 * build up in the balls. Once the total time is passed it calls the finish callback, and returning
 * the balls to the pool is left to a separate ClearData call.
 */
#include "world/MergeAnimProxy.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/pool/ObjectPool.h"

namespace Kestrel {

namespace {

// `v` turned by `degrees` about `axis`; a zero axis leaves it as it is.
glm::vec3 Turn(const glm::vec3& v, float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    // Written as a negated comparison so that a NaN length also takes this exit, and the division
    // below gets a usable length.
    if (!(length > 1e-6f)) return v;
    return glm::angleAxis(glm::radians(degrees), axis / length) * v;
}

}  // namespace

// Keeps the member defaults: 0.5 s of gathering, then 1 s of spiral around (0, 10, 0).
MergeAnimProxy::MergeAnimProxy(std::vector<engine::Transform*> balls, engine::Transform* newBall,
                               FinishCB finishCB)
    : mBalls(std::move(balls)), mNewBall(newBall), mFinishCB(std::move(finishCB)) {
    BuildData();
}

// BuildData runs in the body, after the initializers, because the circle points depend on the
// target, axis, direction and distance given here.
MergeAnimProxy::MergeAnimProxy(std::vector<engine::Transform*> balls, engine::Transform* newBall,
                               FinishCB finishCB, float animTimeStep1, float animTimeStep2,
                               const glm::vec3& target, float rotationDis, float rotationSpeed,
                               const glm::vec3& rotationAxis, const glm::vec3& rotationStartDir)
    : mBalls(std::move(balls)),
      mNewBall(newBall),
      mFinishCB(std::move(finishCB)),
      mTarget(target),
      mRotationAxis(rotationAxis),
      mRotationStartDir(rotationStartDir),
      mRotationSpeed(rotationSpeed),
      mRotationDis(rotationDis),
      mAnimTimeStep1(animTimeStep1),
      mAnimTimeStep2(animTimeStep2) {
    BuildData();
}

void MergeAnimProxy::BuildData() {
    mStartStep1.clear();
    mStartStep2.clear();
    for (size_t i = 0; i < mBalls.size(); ++i) {
        // A null ball still takes a slot, which keeps both point lists index-aligned with mBalls.
        mStartStep1.push_back(mBalls[i] ? mBalls[i]->Position() : mTarget);
        // Ball i sits at i * 90 degrees. With the defaults, ball 0 goes to (1, 10, 0) and ball 1
        // to (0, 10, -1).
        mStartStep2.push_back(mTarget +
                              Turn(mRotationStartDir, float(i) * 90.0f, mRotationAxis) * mRotationDis);
    }
    mPassTime = 0.0f;
    mAnimTime = mAnimTimeStep1 + mAnimTimeStep2;
    mFinished = false;
}

void MergeAnimProxy::LogicUpdate() {
    if (mFinished) return;
    mPassTime += engine::Time::DeltaTime();
    const float t = mPassTime;
    if (t > mAnimTime) {
        mFinished = true;  // the finish action runs once, even if the board keeps ticking us
        if (mFinishCB) mFinishCB(this);
        return;
    }
    // ClearData empties mBalls but leaves the start points, so the smaller size keeps a later tick
    // from indexing past the balls.
    const size_t count = std::min(mBalls.size(), mStartStep1.size());
    if (t < mAnimTimeStep1) {
        const float k = t / mAnimTimeStep1;
        for (size_t i = 0; i < count; ++i)
            if (mBalls[i]) mBalls[i]->SetPosition(mStartStep1[i] + k * (mStartStep2[i] - mStartStep1[i]));
        return;
    }
    // Runs from 1 down to 0 over the second phase and scales both radius and angle. With the
    // defaults, t = 1.0 gives 0.5: half the radius, and sqrt(0.5) * 1500, about 1061 degrees.
    const float r = mAnimTimeStep2 > 0.0f ? 1.0f - (t - mAnimTimeStep1) / mAnimTimeStep2 : 0.0f;
    const float clamped = std::max(r, 0.0f);
    const float angle = std::sqrt(clamped) * mRotationSpeed;
    for (size_t i = 0; i < count; ++i) {
        if (!mBalls[i]) continue;
        const glm::vec3 v = mStartStep2[i] - mTarget;
        const float d = glm::length(v);
        const glm::vec3 u = d <= 0.00001f ? glm::vec3(0.0f) : v / d;
        mBalls[i]->SetPosition(mTarget + clamped * d * Turn(u, angle, mRotationAxis));
    }
}

void MergeAnimProxy::ClearData() {
    for (engine::Transform* ball : mBalls)
        if (ball) ObjectPool::Instance()->Recycle(ball->gameObject(), true);
    if (mNewBall) ObjectPool::Instance()->Recycle(mNewBall->gameObject(), true);
    mBalls.clear();
}

}  // namespace Kestrel
