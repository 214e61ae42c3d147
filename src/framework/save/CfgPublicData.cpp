#include "framework/save/CfgPublicData.h"

#include <algorithm>

namespace Kestrel {

constinit CfgKeyList CfgPublicData::mCfgKeys;

bool CfgKeyList::Contains(std::string_view key) const {
    return std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end();
}

bool CfgKeyList::Add(std::string_view key) {
    if (Contains(key)) return false;
    mKeys.emplace_back(key);
    return true;
}

bool CfgKeyList::Remove(std::string_view key) {
    const auto it = std::find(mKeys.begin(), mKeys.end(), key);
    if (it == mKeys.end()) return false;
    mKeys.erase(it);
    return true;
}

}  // namespace Kestrel
