/*
 * Hands out scene objects by template path, reusing idle copies before instantiating new ones.
 * Each Get resolves its path to a cached entry, whose key finds idle copies and whose name finds
 * the loaded template. Recycle files an object under its current name, so that name must still be
 * the key Get gave it.
 */
#include "framework/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Kestrel {

// Repeated calls keep the first node.
void ObjectPool::Init() {
    if (!poolTrans) poolTrans = engine::GameObject::Create("Pool");
}

engine::GameObject* ObjectPool::GetTrans() {
    // The launcher makes the parking node at logic start-up; until then copies wait at the scene's root.
    return poolTrans;
}

// The returned reference stays valid while other paths are added, because unordered_map never
// moves its elements; GetByEntry relies on this while instantiating.
const ObjectPool::PathEntry& ObjectPool::EntryFor(const detail::PathParts& parts) {
    if (auto it = mPaths.find(parts); it != mPaths.end()) return it->second;
    PathEntry entry;
    entry.path = std::string(parts.head);
    if (!parts.tail.empty()) {
        entry.path += '/';
        entry.path += parts.tail;
    }
    // Only the last part names the template and the idle list, so it must be unique among
    // templates: "a/Ball" and "b/Ball" would share both.
    size_t slash = entry.path.rfind('/');
    entry.name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    entry.key = entry.name + "(Clone)";
    std::string path = entry.path;
    return mPaths.emplace(std::move(path), std::move(entry)).first->second;
}

engine::GameObject* ObjectPool::Get(std::string_view name, engine::GameObject* parentTrans, bool isResetPos) {
    return GetByEntry(EntryFor({name, {}}), parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::Get(std::string_view path, std::string_view name,
                                    engine::GameObject* parentTrans, bool isResetPos) {
    return GetByEntry(EntryFor({path, name}), parentTrans, isResetPos);
}

engine::GameObject* ObjectPool::GetByEntry(const PathEntry& entry, engine::GameObject* parentTrans,
                                           bool isResetPos) {
    engine::GameObject* parent = parentTrans ? parentTrans : GetTrans();
    engine::GameObject* object = nullptr;
    if (auto idle = poolDic.find(std::string_view(entry.key));
        idle != poolDic.end() && !idle->second.empty()) {
        // Taking the last element keeps the list sorted without shifting the others.
        object = idle->second.back();
        idle->second.pop_back();
        object->SetParent(parent, true);
    } else {
        auto cached = GODic.find(std::string_view(entry.name));
        if (cached == GODic.end()) {
            auto loaded = engine::Template::Load(entry.path);
            if (!loaded) engine::Log::Error("Failed Load Prefab from {}", entry.path);
            // A failed load is stored as null too, so later calls return null without loading or
            // logging again.
            cached = GODic.emplace(entry.name, std::move(loaded)).first;
        }
        // Held here: a component waking up in the copy may Get other templates and grow the cache.
        std::shared_ptr<const engine::Template> prefab = cached->second;
        if (!prefab) return nullptr;
        object = prefab->Instantiate(parent);
    }
    object->SetName(entry.key);
    // Scale is left as it was, also on a reused copy.
    if (isResetPos) {
        object->transform().SetLocalPosition(glm::vec3(0.0f));
        object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Activated last, once the name, parent and any position reset are in place.
    object->SetActive(true);
    return object;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    if (!o) return nullptr;
    o->SetActive(false);
    auto it = poolDic.find(std::string_view(o->Name()));
    if (it == poolDic.end()) it = poolDic.emplace(o->Name(), IdleSet{}).first;
    IdleSet& idle = it->second;
    // Sorted by pointer, so a binary search finds an object that is already idle and it is not
    // added twice.
    auto at = std::lower_bound(idle.begin(), idle.end(), o);
    if (at == idle.end() || *at != o) idle.insert(at, o);
    if (isResetParent) o->SetParent(GetTrans(), true);
    return o;
}

// Templates and path entries stay cached, so the next Get makes a new copy without reloading.
void ObjectPool::Clear() {
    poolDic.clear();
}

}  // namespace Kestrel
