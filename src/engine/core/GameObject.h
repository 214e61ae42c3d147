#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A tag interned once: rules that compare tags every step compare these numbers, not the text.
class TagId {
public:
    static TagId Of(std::string_view name);
    bool operator==(const TagId&) const = default;

private:
    explicit TagId(uint32_t id) : mId(id) {}
    uint32_t mId = 0;  // 0 is "Untagged"
    friend class GameObject;
};

// A scene object: name, tag, layer, active flag, a transform, children and components. Objects are
// owned by the scene; pointers to them stay valid until Scene::Destroy takes effect at frame end.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Makes an object in the active scene, optionally under `parent`.
    static GameObject* Create(std::string_view name, GameObject* parent = nullptr);

    const std::string& Name() const { return mName; }
    void SetName(std::string_view name) { mName.assign(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string_view tag) {
        mTag.assign(tag);
        mTagId = TagId::Of(tag);
    }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    bool CompareTag(TagId tag) const { return mTagId == tag; }
    int Layer() const { return mLayer; }
    void SetLayer(int layer) {
        if (mLayer != layer) NoteObservedChange();
        mLayer = layer;
    }
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return mDestroyed; }

    Transform& transform() { return mTransform; }
    const Transform& transform() const { return mTransform; }

    GameObject* Parent() const { return mParent; }
    // Moves the object under `parent` (nullptr: a root); keeps its world placement when asked.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return mChildren; }
    // Order among the siblings (the roots for a root): the UI draws and hit-tests in this order.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("Board/Gate"), or nullptr.
    GameObject* Find(std::string_view path) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Asked every frame by the UI layout and the world: a dynamic_cast over every component
        // compares type names for each miss, so each object keeps what it found per type.
        // Components are only ever added, and adding one forgets the answers.
        const void* type = &typeid(T);
        for (const Lookup& lookup : mLookups)
            if (lookup.type == type) return static_cast<T*>(lookup.found);
        T* found = nullptr;
        for (const auto& c : mComponents)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        mLookups.push_back({type, found});
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : mChildren)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : mChildren)
            child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    // Grows whenever an object is made, moved to another parent or among its siblings, given a
    // component, or removed: what a search up or down the tree finds stays the same while it
    // does not, so per-frame searches can keep their answer.
    static uint64_t StructureVersion() { return sStructureVersion; }
    // Grows whenever an observed object (its Transform has a change observer) or a child of one is
    // made, destroyed, moved to another parent or sibling place, given a component, switched on
    // or off, moved to another layer, or has a component enabled or disabled: what a service's
    // walk over the objects it observes finds, skipping inactive or disabled parts, stays the same
    // while this does not grow. Changes to objects nobody observes (the board's balls, for the
    // UI) leave it alone.
    static uint64_t ObservedVersion() { return sObservedVersion; }

private:
    static inline uint64_t sStructureVersion = 0;
    static inline uint64_t sObservedVersion = 0;
    friend class Scene;
    friend class Component;
    GameObject(Scene* scene, std::string_view name);
    void Attach(std::unique_ptr<Component> component);
    void NoteObservedChange() {
        if (mTransform.Observed() || (mParent && mParent->mTransform.Observed())) ++sObservedVersion;
    }
    void RefreshActive(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();

    Scene* mScene;
    std::string mName;
    std::string mTag = "Untagged";
    TagId mTagId{0};
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyed = false;
    Transform mTransform;
    GameObject* mParent = nullptr;
    std::vector<GameObject*> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    struct Lookup {
        const void* type;  // &typeid of the type asked for
        void* found;       // the component as that type, or nullptr
    };
    mutable std::vector<Lookup> mLookups;
};

}  // namespace engine
