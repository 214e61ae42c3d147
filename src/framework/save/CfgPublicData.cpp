#include "framework/save/CfgPublicData.h"

#include <algorithm>

namespace Kestrel {

constinit CfgKeyList CfgPublicData::mCfgKeys;

bool CfgKeyList::Contains(std::string_view key) const {
    return mIndex && mIndex->find(key) != mIndex->end();
}

bool CfgKeyList::Add(std::string_view key) {
    if (!mIndex) mIndex = new Index();
    mAtEnd.Touch("saved-value keys", [this] { Clear(); });
    if (!mIndex->emplace(key).second) return false;
    mKeys.emplace_back(key);
    return true;
}

void CfgKeyList::Clear() {
    mKeys.clear();
    if (mIndex) mIndex->clear();
}

bool CfgKeyList::Remove(std::string_view key) {
    if (!mIndex) return false;
    const auto found = mIndex->find(key);
    if (found == mIndex->end()) return false;
    mIndex->erase(found);
    // Removal is rare (a ball deleted by a merge); the newest keys sit at the end.
    const auto it = std::find(mKeys.rbegin(), mKeys.rend(), key);
    if (it != mKeys.rend()) mKeys.erase(std::next(it).base());
    return true;
}

}  // namespace Kestrel
