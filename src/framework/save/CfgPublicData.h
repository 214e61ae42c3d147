#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kestrel {

// The keys of the saved values created so far, in creation order, each once.
class CfgKeyList {
public:
    constexpr CfgKeyList() = default;

    bool Contains(std::string_view key) const;
    // False when the key is already listed.
    bool Add(std::string_view key);
    // False when the key was not listed.
    bool Remove(std::string_view key);

    size_t size() const { return mKeys.size(); }
    bool empty() const { return mKeys.empty(); }
    auto begin() const { return mKeys.begin(); }
    auto end() const { return mKeys.end(); }
    const std::vector<std::string>& Keys() const { return mKeys; }

private:
    std::vector<std::string> mKeys;
};

class CfgPublicData {
public:
    // Constant-initialised, so saved values that are globals of other files can register safely.
    static CfgKeyList mCfgKeys;
};

}  // namespace Kestrel
