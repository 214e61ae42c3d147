#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Teardown.h"

namespace Kestrel {

// The keys of the saved values created so far, in creation order, each once. Adding and finding a
// key cost the same however many are listed (a save may hold a hundred thousand). The game's
// teardown empties the list, so the keys of an ended game can be registered again.
class CfgKeyList {
public:
    constexpr CfgKeyList() = default;

    bool Contains(std::string_view key) const;
    // False when the key is already listed.
    bool Add(std::string_view key);
    // False when the key was not listed.
    bool Remove(std::string_view key);
    void Clear();

    size_t size() const { return mKeys.size(); }
    bool empty() const { return mKeys.empty(); }
    auto begin() const { return mKeys.begin(); }
    auto end() const { return mKeys.end(); }
    const std::vector<std::string>& Keys() const { return mKeys; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_set<std::string, Hash, std::equal_to<>>;

    std::vector<std::string> mKeys;
    // Made on the first Add, so the list stays constant-initialised; lives as long as the process.
    Index* mIndex = nullptr;
    engine::TeardownOnce mAtEnd;
};

class CfgPublicData {
public:
    // Constant-initialised, so saved values that are globals of other files can register safely.
    static CfgKeyList mCfgKeys;
};

}  // namespace Kestrel
