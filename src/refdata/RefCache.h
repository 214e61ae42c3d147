#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Teardown.h"

namespace Kestrel {

// The cache of one row class: key → row, visited in the order keys were first added. Setting a key
// again replaces its row in place. Rows are shared read-only with every reader. The tables belong
// to the game that loaded them: its teardown empties the cache.
template <class K, class V>
class RefCache {
public:
    using Ptr = std::shared_ptr<const V>;

    Ptr Get(const K& key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : mItems[it->second].second;
    }
    bool Contains(const K& key) const { return mIndex.count(key) != 0; }
    size_t Count() const { return mItems.size(); }
    // Grows with every change, so an answer worked out from the rows can be kept until it does.
    uint64_t Version() const { return mVersion; }
    bool Empty() const { return mItems.empty(); }

    void Set(const K& key, Ptr row) {
        mAtEnd.Touch("reference table", [this] { Clear(); });
        ++mVersion;
        auto [it, added] = mIndex.try_emplace(key, mItems.size());
        if (added)
            mItems.emplace_back(key, std::move(row));
        else
            mItems[it->second].second = std::move(row);
    }
    void Clear() {
        ++mVersion;
        mItems.clear();
        mIndex.clear();
    }
    void Reserve(size_t count) {
        mItems.reserve(count);
        mIndex.reserve(count);
    }

    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

private:
    std::vector<std::pair<K, Ptr>> mItems;
    std::unordered_map<K, size_t> mIndex;
    uint64_t mVersion = 0;
    engine::TeardownOnce mAtEnd;
};

}  // namespace Kestrel
