#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* parent = mOwner ? mOwner->Parent() : nullptr;
    return parent ? &parent->transform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(mLocalRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    mLocalRotation = glm::quat(glm::radians(degrees));
    MarkChanged();
}

bool Transform::IsRestingAtOrigin() const {
    // Any zero for the rotation's axis, but a positive zero for the offset: adding a negative one
    // would keep a negative zero negative.
    const auto positiveZero = [](float v) { return v == 0.0f && !std::signbit(v); };
    return mLocalRotation.w == 1.0f && mLocalRotation.x == 0.0f && mLocalRotation.y == 0.0f &&
           mLocalRotation.z == 0.0f && mLocalScale == glm::vec3(1.0f) && positiveZero(mLocalPosition.x) &&
           positiveZero(mLocalPosition.y) && positiveZero(mLocalPosition.z);
}

bool Transform::ChainAtRest() const {
    if (mKept & kRestKnown) return mKept & kChainAtRest;
    const Transform* parent = Parent();
    const bool atRest = IsRestingAtOrigin() && (!parent || parent->ChainAtRest());
    Keep(atRest ? uint8_t(kRestKnown | kChainAtRest) : uint8_t(kRestKnown));
    return atRest;
}

void Transform::Keep(uint8_t what) const {
    mKept |= what;
    for (const Transform* t = this; t && !t->mSubtreeCached; t = t->Parent())
        t->mSubtreeCached = true;
}

void Transform::ForgetWorld() {
    mKept = 0;
    mSubtreeCached = false;
    if (!mOwner) return;
    for (GameObject* child : mOwner->Children())
        if (Transform& t = child->transform(); t.mSubtreeCached) t.ForgetWorld();
}

uint64_t Transform::HierarchyStamp() const {
    if (mKept & kStampKept) return mWorldStamp;
    // The largest stamp up the chain: the parent keeps its own.
    uint64_t stamp = mChangeStamp;
    if (const Transform* parent = Parent()) stamp = std::max(stamp, parent->HierarchyStamp());
    mWorldStamp = stamp;
    Keep(kStampKept);
    return stamp;
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                      glm::scale(glm::mat4(1.0f), mLocalScale);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
    if (mKept & kPositionKept) return mWorldPosition;
    // Up the parent chain in a loop, the same arithmetic in the same order as TransformPoint's
    // recursion, so the result is bit for bit the same.
    glm::vec3 p = mLocalPosition;
    const Transform* parent = Parent();
    if (parent && parent->ChainAtRest() && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
        // Holders at rest at the origin all the way up (the board and the objects above it) leave
        // a finite point as it is, but that the arithmetic turns a negative zero positive: the
        // same bits, without the arithmetic.
        p += glm::vec3(0.0f);
    } else {
        for (const GameObject* o = mOwner ? mOwner->Parent() : nullptr; o; o = o->Parent()) {
            const Transform& t = o->transform();
            p = t.mLocalRotation * (t.mLocalScale * p) + t.mLocalPosition;
        }
    }
    mWorldPosition = p;
    Keep(kPositionKept);
    return p;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    mLocalPosition = parent ? parent->InverseTransformPoint(world) : world;
    MarkChanged();
}

glm::quat Transform::Rotation() const {
    if (mKept & kRotationKept) return mWorldRotation;
    const Transform* parent = Parent();
    mWorldRotation = parent ? parent->Rotation() * mLocalRotation : mLocalRotation;
    Keep(kRotationKept);
    return mWorldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    mLocalRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
    MarkChanged();
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
    // rotated child sits under a non-uniformly scaled parent.
    return parent ? parent->LossyScale() * mLocalScale : mLocalScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, rotate, then move: with scale 2, no rotation and position x = 1, local x = 3 becomes
    // 7.
    glm::vec3 p = mLocalRotation * (mLocalScale * local) + mLocalPosition;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* parent = Parent();
    // Undoes the outermost parent first, then this transform's own steps in reverse: 7 goes back
    // to (7 - 1) / 2 = 3.
    glm::vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    glm::vec3 unrotated = glm::inverse(mLocalRotation) * (p - mLocalPosition);
    // An axis of scale 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, mLocalScale.x), safeDiv(unrotated.y, mLocalScale.y),
            safeDiv(unrotated.z, mLocalScale.z)};
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    glm::vec3 dir = worldTarget - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // An up vector almost parallel to the direction leaves the roll undefined, so Z replaces it,
    // as when looking straight up with the default up.
    glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    // Forward is +Z, as in the common engines.
    SetRotation(glm::quatLookAtLH(dir, u));
}

}  // namespace engine
