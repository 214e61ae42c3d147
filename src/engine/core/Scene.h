#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The loaded scene: owns every object, runs the per-frame hooks of their components.
class Scene {
public:
    static Scene& Active();

    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame (they are deactivated at once).
    void Destroy(GameObject* object);
    // Destroys every object now; for tests that rebuild a scene.
    void Clear();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : mBehaviours)
            if (c && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    GameObject* FindRoot(std::string_view name) const;
    const std::vector<GameObject*>& Roots() const { return mRoots; }
    size_t ObjectCount() const { return mObjects.size(); }

    void RunUpdate();
    void RunLateUpdate();
    void BroadcastFocus(bool focus);
    void BroadcastQuit();
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c) {
        mBehaviours.push_back(c);
        c->mOrder = mNextOrder++;
    }
    void Unregister(Component* c);
    // The frame visits only the components whose OnEnable ran, in the order they were added: one
    // is taken in when it is enabled and left out when it is disabled, so the many switched-off
    // ones (pooled balls, closed windows) cost the frame nothing.
    void StartTicking(Component* c);
    void StopTicking(Component* c);
    // The index to visit after the entry at `index` with `order`: the next one, or wherever the
    // list now has it when components were taken in during the walk.
    size_t NextTicking(size_t index, uint64_t order);
    // Visits, in order, the ticking components whose entry has one of the `hooks` bits, then drops
    // those left with no per-frame work.
    template <class Visit>
    void WalkTicking(uint8_t hooks, Visit&& visit);

    // What a walk may have to do for a component, kept in its entry so that each walk passes over
    // the ones it has nothing for without reading them. A component starts once and an empty
    // default hook stays empty; SleepUpdate and WakeUpdate bring the entry up to date.
    enum : uint8_t { kNeedsStart = 1, kHasUpdate = 2, kHasLateUpdate = 4 };
    static uint8_t HooksOf(const Component& c);
    // Brings the entry of `c` (if it still has one) to what `c` now needs.
    void RefreshHooks(const Component& c);

    struct Ticking {
        uint64_t order;        // the component's place in mBehaviours' order
        Component* component;  // nullptr: left out since the last compaction
        uint8_t hooks;         // HooksOf(component) as last seen
    };

    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<GameObject*> mRoots;
    std::vector<Component*> mBehaviours;
    // The enabled components with per-frame work, sorted by order.
    std::vector<Ticking> mTicking;
    std::vector<GameObject*> mPendingDestroy;
    uint64_t mNextOrder = 0;
    bool mHasHoles = false;
    bool mTickingHoles = false;
    bool mWalking = false;
    bool mTickingShifted = false;  // an entry was inserted during the current walk
};

}  // namespace engine
