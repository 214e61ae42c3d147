/*
 * Keeps the object tree and carries activity changes through it to the components. SetActive,
 * SetParent and Attach change the structure or flags first and call component hooks afterwards, so
 * a hook sees the new state. RefreshActive works out whether an object is active from its parent's
 * state and its own flags, then passes the result down to its children. Structural edits also
 * raise the version counters that let searches elsewhere keep their answers.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

TagId TagId::Of(std::string_view name) {
    // Lives until the process ends, as the objects that carry the ids.
    static auto* ids = new std::map<std::string, uint32_t, std::less<>>{{"Untagged", 0}};
    if (auto it = ids->find(name); it != ids->end()) return TagId(it->second);
    // Ids are never removed, so the map's size is the next free number: with only "Untagged"
    // stored, the first new tag gets 1.
    const auto id = uint32_t(ids->size());
    ids->emplace(std::string(name), id);
    return TagId(id);
}

GameObject::GameObject(Scene* scene, std::string_view name) : mScene(scene), mName(name), mTransform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, GameObject* parent) {
    return Scene::Active().CreateObject(name, parent);
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (GameObject* child : mChildren)
        child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    NoteObservedChange();
    RefreshActive(mParent ? mParent->mActiveInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && mActiveSelf && !mDestroyed;
    // An unchanged result ends the walk, as the children depend on this object only through it.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    if (now)
        ActivateComponents();
    else
        DeactivateComponents();
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->RefreshActive(now);
}

void GameObject::ActivateComponents() {
    // Indexing and the repeated check matter because a hook may add a component, which can move
    // the vector's storage, or switch the object off.
    for (size_t i = 0; i < mComponents.size() && mActiveInHierarchy; ++i) {
        Component* c = mComponents[i].get();
        // Awake runs even for a disabled component; only OnEnable waits for mEnabled.
        if (!c->mAwoken) {
            c->mAwoken = true;
            c->Awake();
        }
        // Awake may have called SetEnabled itself, so the flags are read again; mEnabledCalled
        // prevents a second OnEnable.
        if (c->mEnabled && !c->mEnabledCalled && mActiveInHierarchy) {
            c->mEnabledCalled = true;
            mScene->StartTicking(c);
            c->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        // Only components whose OnEnable ran get OnDisable, which keeps the two hooks paired.
        if (c->mEnabledCalled) {
            c->mEnabledCalled = false;
            mScene->StopTicking(c);
            c->OnDisable();
        }
        RoutineScheduler::Instance().StopAll(c);  // routines end with their object, as in common engines
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == mParent || parent == this) return;
    for (GameObject* p = parent; p; p = p->mParent)
        if (p == this) return;  // would make a cycle
    // The world placement must be read before mParent changes, since it is derived from the parent
    // chain.
    glm::vec3 pos = mTransform.Position();
    glm::quat rot = mTransform.Rotation();
    glm::vec3 scale = mTransform.LossyScale();
    NoteObservedChange();  // leaving an observed parent
    auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = parent;
    (parent ? parent->mChildren : mScene->mRoots).push_back(this);
    ++sStructureVersion;
    NoteObservedChange();      // joining one
    mTransform.MarkChanged();  // the world placement follows a new chain now
    if (worldPositionStays) {
        mTransform.SetPosition(pos);
        mTransform.SetRotation(rot);
        glm::vec3 parentScale = parent ? parent->transform().LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of 4 gives local scale 0.5. A zero parent scale
        // cannot be divided out, so the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        mTransform.SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                                  safeDiv(scale.z, parentScale.z)});
    }
    RefreshActive(parent ? parent->mActiveInHierarchy : true);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : int(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = mParent ? mParent->mChildren : mScene->mRoots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The clamp comes after the erase, when the list is one shorter. Moving A to 2 in [A, B, C, D]
    // leaves [B, C, D], then gives [B, C, A, D].
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    ++sStructureVersion;
    NoteObservedChange();
}

void GameObject::SetAsLastSibling() {
    // The full sibling count is one past the last place, and the clamp in SetSiblingIndex brings
    // it back.
    SetSiblingIndex(int(mParent ? mParent->mChildren.size() : mScene->mRoots.size()));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Board//Gate" finds the same object as "Board/Gate".
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        // The first child with a matching name is followed and there is no backtracking: a later
        // sibling of the same name is not searched.
        for (GameObject* child : current->mChildren)
            if (child->mName == part) {
                next = child;
                break;
            }
        current = next;
    }
    // A path with no named part never leaves this object, and gives nullptr rather than the object
    // itself.
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->mGameObject = this;
    mComponents.push_back(std::move(component));
    // A remembered "not found" may be wrong now that there is one more component.
    mLookups.clear();
    ++sStructureVersion;
    NoteObservedChange();
    mScene->Register(c);
    // On an inactive object Awake and OnEnable are left to ActivateComponents. The flags are set
    // before each hook, so an activation loop already running does not repeat them.
    if (mActiveInHierarchy) {
        c->mAwoken = true;
        c->Awake();
        if (c->mEnabled && !c->mEnabledCalled && mActiveInHierarchy) {
            c->mEnabledCalled = true;
            mScene->StartTicking(c);
            c->OnEnable();
        }
    }
}

}  // namespace engine
