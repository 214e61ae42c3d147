#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "framework/events/BroadcastCallBack.h"
#include "framework/singleton/OrnSingleton.h"

namespace Kestrel {

// A message table keyed by a kind enumeration: each kind has an ordered list of callbacks.
// TSelf is the concrete table, whose single instance serves the static entry points.
template <class TKind, class TSelf>
class BaseSend : public OrnSingleton<TSelf> {
public:
    // Appends the callback unless the kind's list already holds it.
    void BaseRegisterMsg(TKind _type, const BroadcastCallBack& _callback) {
        if (!_callback) return;
        auto& list = mMsgs[_type];
        if (std::find(list.begin(), list.end(), _callback) == list.end()) list.push_back(_callback);
    }
    void BaseUnregisterMsg(TKind _type, const BroadcastCallBack& _callback) {
        auto found = mMsgs.find(_type);
        if (found == mMsgs.end()) return;
        auto& list = found->second;
        auto it = std::find(list.begin(), list.end(), _callback);
        if (it != list.end()) list.erase(it);
    }
    // Calls the callbacks registered when the message is sent, in order; callbacks may register
    // or unregister others meanwhile.
    void BaseSendMsg(TKind _type, SendArgs _objs) {
        auto found = mMsgs.find(_type);
        if (found == mMsgs.end()) return;
        const std::vector<BroadcastCallBack> snapshot = found->second;
        for (const BroadcastCallBack& callback : snapshot)
            callback(_objs);
    }
    size_t CallbackCount(TKind _type) const {
        auto found = mMsgs.find(_type);
        return found == mMsgs.end() ? 0 : found->second.size();
    }

protected:
    std::map<TKind, std::vector<BroadcastCallBack>> mMsgs;
};

}  // namespace Kestrel
