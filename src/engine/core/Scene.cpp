/*
 * Owns the game objects and drives their components' Start, Update and LateUpdate. The ticking
 * list is sorted by component order, so entries are found by binary search, and a component that
 * stops leaves a null hole instead of shifting the list under a running walk. Destroy only marks a
 * subtree and queues its root; FlushDestroyed later calls OnDestroy, unregisters the components,
 * frees the objects and closes the holes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene& Scene::Active() {
    static Scene* scene = new Scene();  // lives until the process ends; a game's end empties it
    return *scene;
}

GameObject* Scene::CreateObject(std::string_view name, GameObject* parent) {
    mObjects.push_back(std::unique_ptr<GameObject>(new GameObject(this, name)));
    GameObject* object = mObjects.back().get();
    object->mParent = parent;
    (parent ? parent->mChildren : mRoots).push_back(object);
    ++GameObject::sStructureVersion;
    object->NoteObservedChange();
    object->mActiveInHierarchy = parent ? parent->mActiveInHierarchy : true;
    return object;
}

namespace {
void MarkDestroyed(GameObject* object, std::vector<GameObject*>& all) {
    all.push_back(object);
    for (GameObject* child : object->Children())
        MarkDestroyed(child, all);
}
}  // namespace

void Scene::Destroy(GameObject* object) {
    if (!object || object->mDestroyed) return;
    object->SetActive(false);
    object->NoteObservedChange();
    std::vector<GameObject*> subtree;
    MarkDestroyed(object, subtree);
    // With the whole subtree marked, a later Destroy of a descendant returns at once and queues
    // nothing twice.
    for (GameObject* o : subtree)
        o->mDestroyed = true;
    mPendingDestroy.push_back(object);
}

void Scene::Unregister(Component* c) {
    // Nulled rather than erased, so that the index loops of the broadcasts keep their place.
    auto it = std::find(mBehaviours.begin(), mBehaviours.end(), c);
    if (it != mBehaviours.end()) {
        *it = nullptr;
        mHasHoles = true;
    }
    StopTicking(c);
}

namespace {
template <class Entries>
auto FirstNotBefore(Entries& entries, uint64_t order) {
    // Finds the first entry at or after the order: among 3, 5 and 9, asking for 5 gives 5 and
    // asking for 6 gives 9. Holes keep their order, so the search works across them.
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const auto& entry, uint64_t o) { return entry.order < o; });
}
}  // namespace

uint8_t Scene::HooksOf(const Component& c) {
    // The bits are cached in the ticking entry, so a walk can pass over a component without
    // reading it. Sleeping updates drop only kHasUpdate; LateUpdate still runs.
    return uint8_t((c.mStarted ? 0 : kNeedsStart) | (c.mNoUpdate || c.mUpdateAsleep ? 0 : kHasUpdate) |
                   (c.mNoLateUpdate ? 0 : kHasLateUpdate));
}

void Scene::RefreshHooks(const Component& c) {
    auto it = FirstNotBefore(mTicking, c.mOrder);
    if (it != mTicking.end() && it->component == &c) it->hooks = HooksOf(c);
}

void Scene::StartTicking(Component* c) {
    if (c->mTicking || c->mAsleep || (c->mNoUpdate && c->mNoLateUpdate)) return;
    c->mTicking = true;
    auto it = FirstNotBefore(mTicking, c->mOrder);
    if (it != mTicking.end() && it->order == c->mOrder) {
        it->component = c;  // back in the place it left
        it->hooks = HooksOf(*c);
        return;
    }
    mTicking.insert(it, {c->mOrder, c, HooksOf(*c)});
    // The insertion may have moved the entry being visited, so the walk must look up its place
    // again.
    if (mWalking) mTickingShifted = true;
}

void Scene::StopTicking(Component* c) {
    if (!c->mTicking) return;
    c->mTicking = false;
    auto it = FirstNotBefore(mTicking, c->mOrder);
    if (it != mTicking.end() && it->component == c) {
        it->component = nullptr;
        mTickingHoles = true;
    }
}

// Say the walk is at index 2, order 5, and order 3 is inserted before it: 5 moves to index 3, so
// index + 1 would visit it twice. Searching for order 6 gives index 4, the next one due.
size_t Scene::NextTicking(size_t index, uint64_t order) {
    if (!mTickingShifted) return index + 1;
    mTickingShifted = false;
    return size_t(FirstNotBefore(mTicking, order + 1) - mTicking.begin());
}

void Scene::FlushDestroyed() {
    // The queue is read again each turn, so what an OnDestroy call destroys goes in this same
    // flush.
    while (!mPendingDestroy.empty()) {
        GameObject* root = mPendingDestroy.back();
        mPendingDestroy.pop_back();
        std::vector<GameObject*> subtree;
        MarkDestroyed(root, subtree);
        // A child destroyed on its own earlier goes now with its parent, and only once.
        if (!mPendingDestroy.empty())
            for (GameObject* o : subtree)
                mPendingDestroy.erase(std::remove(mPendingDestroy.begin(), mPendingDestroy.end(), o),
                                      mPendingDestroy.end());
        root->NoteObservedChange();
        auto& siblings = root->mParent ? root->mParent->mChildren : mRoots;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
        ++GameObject::sStructureVersion;
        // OnDestroy runs for the whole subtree before any of its objects is freed, so components
        // can still reach each other there.
        for (GameObject* o : subtree)
            for (auto& c : o->mComponents) {
                c->OnDestroy();
                Unregister(c.get());
            }
        for (GameObject* o : subtree) {
            auto it =
                std::find_if(mObjects.begin(), mObjects.end(), [o](const auto& p) { return p.get() == o; });
            if (it != mObjects.end()) mObjects.erase(it);
        }
    }
    if (mHasHoles) {
        mBehaviours.erase(std::remove(mBehaviours.begin(), mBehaviours.end(), nullptr), mBehaviours.end());
        mHasHoles = false;
    }
    // Erasing during a walk would move entries under its index; the flag stays set, and a later
    // flush closes the holes.
    if (mTickingHoles && !mWalking) {
        mTicking.erase(std::remove_if(mTicking.begin(), mTicking.end(),
                                      [](const Ticking& entry) { return !entry.component; }),
                       mTicking.end());
        mTickingHoles = false;
    }
}

void Scene::Clear() {
    std::vector<GameObject*> roots = mRoots;
    for (GameObject* root : roots)
        Destroy(root);
    FlushDestroyed();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* root : mRoots)
        if (root->Name() == name && !root->IsDestroyed()) return root;
    return nullptr;
}

// Components added during a walk wait for the next frame; those enabled during it are visited if
// their place is still ahead.
template <class Visit>
void Scene::WalkTicking(uint8_t hooks, Visit&& visit) {
    const uint64_t end = mNextOrder;
    mWalking = true;
    mTickingShifted = false;
    for (size_t i = 0; i < mTicking.size();) {
        // A copy, because the visit may insert into mTicking and reallocate it.
        const Ticking entry = mTicking[i];
        if (entry.order >= end) break;
        if (Component* c = entry.component; c && (entry.hooks & hooks)) {
            visit(*c);
            if (c->mNoUpdate && c->mNoLateUpdate)
                StopTicking(c);
            else if (HooksOf(*c) != entry.hooks)
                RefreshHooks(*c);
        }
        i = NextTicking(i, entry.order);
    }
    mWalking = false;
}

void Scene::RunUpdate() {
    WalkTicking(kNeedsStart | kHasUpdate, [](Component& c) {
        if (!c.mStarted) {
            // Set before the call: if Start stops and restarts the component's ticking, HooksOf
            // already sees it as started, and Start cannot run twice.
            c.mStarted = true;
            c.Start();
        }
        // Checked again, as Start may have stopped the component or put its updates to sleep;
        // otherwise the first Update follows in the same frame.
        if (c.mTicking && !c.mNoUpdate && !c.mUpdateAsleep) c.Update();
    });
}

void Scene::RunLateUpdate() {
    WalkTicking(kHasLateUpdate, [](Component& c) {
        // A component enabled behind the update walk's place has not had its Start yet, so its
        // LateUpdate waits too.
        if (c.mStarted && !c.mNoLateUpdate) c.LateUpdate();
    });
}

void Scene::BroadcastFocus(bool focus) {
    // The count is fixed first, so components added by a callback are not told; indexing stays
    // valid if the list grows.
    const size_t count = mBehaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = mBehaviours[i]; c && c->mEnabledCalled) c->OnApplicationFocus(focus);
}

void Scene::BroadcastQuit() {
    const size_t count = mBehaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = mBehaviours[i]; c && c->mEnabledCalled) c->OnApplicationQuit();
}

}  // namespace engine
