#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// What a collision callback learns about the contact.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    glm::vec3 relativeVelocity{0.0f};
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// A behaviour attached to a scene object. The scene calls the hooks: Awake once when the object is
// first active, OnEnable/OnDisable as it turns on and off, Start before the first Update, Update and
// LateUpdate each frame while active and enabled; the physics layer calls the contact hooks.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    RoutineHandle StartCoroutine(Routine routine, std::string_view name = {});
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that the type has no per-frame work, so the scene stops visiting it.
    virtual void Update() { mNoUpdate = true; }
    virtual void LateUpdate() { mNoLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationQuit() {}

    // The contact hooks' empty defaults note the same, so the physics layer stops calling them.
    enum ContactHook : uint8_t {
        kTriggerEnter = 1 << 0,
        kTriggerStay = 1 << 1,
        kTriggerExit = 1 << 2,
        kCollisionEnter = 1 << 3,
        kCollisionStay = 1 << 4,
        kCollisionExit = 1 << 5,
    };
    bool ContactHookIsEmpty(ContactHook hook) const { return (mEmptyContactHooks & hook) != 0; }
    virtual void OnTriggerEnter(GameObject* /*other*/) { mEmptyContactHooks |= kTriggerEnter; }
    virtual void OnTriggerStay(GameObject* /*other*/) { mEmptyContactHooks |= kTriggerStay; }
    virtual void OnTriggerExit(GameObject* /*other*/) { mEmptyContactHooks |= kTriggerExit; }
    virtual void OnCollisionEnter(const Collision& /*collision*/) { mEmptyContactHooks |= kCollisionEnter; }
    virtual void OnCollisionStay(const Collision& /*collision*/) { mEmptyContactHooks |= kCollisionStay; }
    virtual void OnCollisionExit(const Collision& /*collision*/) { mEmptyContactHooks |= kCollisionExit; }

protected:
    Component() = default;

    // Leaves the frame's walk until WakeFrames, for a component whose per-frame hooks have nothing
    // to do until it is called on (an animation that is not playing): neither Update nor
    // LateUpdate runs meanwhile. Woken during a frame, it is still visited if its place is ahead.
    void SleepFrames();
    void WakeFrames();
    // The same for Update alone, for a component whose LateUpdate still has work each frame (a
    // button's tint) while its Update waits for a press.
    void SleepUpdate();
    void WakeUpdate();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;     // OnEnable ran and OnDisable has not yet
    bool mNoUpdate = false;          // Update is the empty default
    bool mNoLateUpdate = false;      // LateUpdate is the empty default
    uint8_t mEmptyContactHooks = 0;  // ContactHook bits of the empty defaults met so far
    bool mTicking = false;           // in the scene's list of components the frame visits
    bool mAsleep = false;            // out of that list until WakeFrames
    bool mUpdateAsleep = false;      // its Update is left out until WakeUpdate
    uint64_t mOrder = 0;             // when it was added to the scene: the frame's visiting order
};

}  // namespace engine
