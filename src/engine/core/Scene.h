#pragma once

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
    void Register(Component* c) {
        mBehaviours.push_back(c);
        mTicking.push_back(c);
    }
    // Started and found to have neither Update nor LateUpdate: no longer visited each frame.
    void StopTicking(size_t index) {
        mTicking[index] = nullptr;
        mTickingHoles = true;
    }
    void Unregister(Component* c);

    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<GameObject*> mRoots;
    std::vector<Component*> mBehaviours;
    // The components visited each frame, in the order of mBehaviours.
    std::vector<Component*> mTicking;
    std::vector<GameObject*> mPendingDestroy;
    bool mHasHoles = false;
    bool mTickingHoles = false;
};

}  // namespace engine
