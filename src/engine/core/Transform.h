#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : mOwner(owner) {}

    GameObject* gameObject() const { return mOwner; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        mLocalPosition = p;
        MarkChanged();
    }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const glm::quat& r) {
        mLocalRotation = r;
        MarkChanged();
    }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalScale(const glm::vec3& s) {
        mLocalScale = s;
        MarkChanged();
    }
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    void Translate(const glm::vec3& world) { SetPosition(Position() + world); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Change stamps let services that mirror a placement (physics bodies, spline tables) skip the
    // objects that did not move: every change takes a new, larger stamp from one process counter,
    // so the largest stamp along the parent chain grows whenever the world placement may change.
    uint64_t ChangeStamp() const { return mChangeStamp; }
    uint64_t HierarchyStamp() const;
    void MarkChanged() {
        mChangeStamp = ++sStampCounter;
        if (mSubtreeCached) ForgetWorld();
        if (mObserver) mObserver(*this);
        if (mMirrored) ++sMirroredChanges;
    }
    // For a service that mirrors the placement of objects that rarely move (the physics world's
    // fixed colliders): it marks each such object and the chain above it, and while
    // MirroredChanges() stands still none of them has moved, so it need not look at each one.
    // Marks stay for the object's life; a chain that changes (a new parent) is marked again by the
    // service when it sees the object move.
    void MarkMirroredChain() {
        for (Transform* t = this; t; t = t->Parent())
            t->mMirrored = true;
    }
    static uint64_t MirroredChanges() { return sMirroredChanges; }
    // One function told of every change of this transform, for a service that redoes work only for
    // what moved (the UI layout follows its nodes this way). nullptr for none. An observed object
    // also counts in GameObject::ObservedVersion.
    using ChangeObserver = void (*)(Transform&);
    void SetChangeObserver(ChangeObserver observer) { mObserver = observer; }
    bool Observed() const { return mObserver != nullptr; }

private:
    // World values read every frame (a ball's position, a ladder's forward) are kept until this
    // object or one above it changes. Each is the value the chain computes, stored as it comes out,
    // so a kept answer is bit for bit the one a fresh walk gives.
    enum : uint8_t {
        kPositionKept = 1,
        kRotationKept = 2,
        kStampKept = 4,
        kRestKnown = 8,
        kChainAtRest = 16
    };
    void Keep(uint8_t what) const;
    // No rotation, unit scale, at the origin: placing a point under it changes nothing.
    bool IsRestingAtOrigin() const;
    // This object and every one above it are at rest at the origin.
    bool ChainAtRest() const;
    // Drops what this object and everything under it keeps.
    void ForgetWorld();

    static inline uint64_t sStampCounter = 0;
    static inline uint64_t sMirroredChanges = 0;

    GameObject* mOwner;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    uint64_t mChangeStamp = 0;
    ChangeObserver mObserver = nullptr;
    mutable glm::vec3 mWorldPosition{0.0f};
    mutable glm::quat mWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint64_t mWorldStamp = 0;
    mutable uint8_t mKept = 0;
    // Something here or below keeps a world value, so a change must walk down to drop it; set up
    // the whole parent chain whenever a value is kept.
    mutable bool mSubtreeCached = false;
    bool mMirrored = false;  // a mirroring service watches this object or one below it
};

}  // namespace engine
