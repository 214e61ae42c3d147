#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "framework/pool/TextMap.h"
#include "framework/singleton/OrnSingleton.h"

namespace Kestrel {

// Scene objects made from templates, reused instead of destroyed. A copy is named after its
// template with "(Clone)" ("Ball(Clone)"), which is also the key it is filed under when it comes
// back. A missing template logs "Failed Load Prefab from <path>" once and Get returns null: every
// caller checks. In steady play a get/recycle pair allocates nothing: the key text of a path is
// made once, on its first Get.
class ObjectPool : public OrnSingleton<ObjectPool> {
public:
    // Idle copies of one key, each held once (sorted, so recycling twice keeps one entry).
    using IdleSet = std::vector<engine::GameObject*>;
    template <class V>
    using TextMap = Kestrel::TextMap<V>;

    void Init();

    // A copy of the template at resource path `name`, under `parentTrans` (the pool node when null).
    engine::GameObject* Get(std::string_view name, engine::GameObject* parentTrans = nullptr,
                            bool isResetPos = false);
    // The same for the template at `path` + "/" + `name`.
    engine::GameObject* Get(std::string_view path, std::string_view name,
                            engine::GameObject* parentTrans = nullptr, bool isResetPos = false);
    // Deactivates `o` and files it under its name; with `isResetParent` it also moves under the pool node.
    engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent = false);

    engine::GameObject* PoolTrans() { return GetTrans(); }
    engine::GameObject* GetTrans();
    // Forgets every idle copy; the objects stay where they are.
    void Clear();

    TextMap<IdleSet> poolDic;                                // key → idle copies
    TextMap<std::shared_ptr<const engine::Template>> GODic;  // template name → template (null: failed)
    engine::GameObject* poolTrans = nullptr;

private:
    struct PathEntry {
        std::string name;  // the template name: the last part of the path
        std::string key;   // name + "(Clone)"
        std::string path;
    };
    engine::GameObject* GetByEntry(const PathEntry& entry, engine::GameObject* parentTrans, bool isResetPos);
    const PathEntry& EntryFor(const detail::PathParts& parts);

    TextMap<PathEntry> mPaths;
};

}  // namespace Kestrel
