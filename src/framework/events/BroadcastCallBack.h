#pragma once

#include <any>
#include <array>
#include <cstring>
#include <span>
#include <type_traits>

namespace Kestrel {

// The untyped argument list of a Send message.
using SendArgs = std::span<const std::any>;

// A callback of the Send bus: a member function bound to its object (or a free function) taking the
// message's untyped arguments. Two callbacks are equal when they bind the same object and function.
class BroadcastCallBack {
public:
    BroadcastCallBack() = default;

    template <class C>
    BroadcastCallBack(std::type_identity_t<C>* object, void (C::*callback)(SendArgs)) : mObject(object) {
        static_assert(sizeof callback <= kMethodBytes);
        std::memcpy(mMethod.data(), &callback, sizeof callback);
        mThunk = [](const BroadcastCallBack& self, SendArgs objs) {
            void (C::*m)(SendArgs);
            std::memcpy(&m, self.mMethod.data(), sizeof m);
            (static_cast<C*>(self.mObject)->*m)(objs);
        };
        if (!object || !callback) mThunk = nullptr;
    }
    BroadcastCallBack(void (*callback)(SendArgs)) {  // NOLINT: a free function converts implicitly
        std::memcpy(mMethod.data(), &callback, sizeof callback);
        mThunk = [](const BroadcastCallBack& self, SendArgs objs) {
            void (*f)(SendArgs);
            std::memcpy(&f, self.mMethod.data(), sizeof f);
            f(objs);
        };
        if (!callback) mThunk = nullptr;
    }

    explicit operator bool() const { return mThunk != nullptr; }
    void operator()(SendArgs objs) const {
        if (mThunk) mThunk(*this, objs);
    }
    bool operator==(const BroadcastCallBack& other) const {
        return mObject == other.mObject && mThunk == other.mThunk && mMethod == other.mMethod;
    }

private:
    static constexpr size_t kMethodBytes = 16;
    void* mObject = nullptr;
    std::array<unsigned char, kMethodBytes> mMethod{};
    void (*mThunk)(const BroadcastCallBack&, SendArgs) = nullptr;
};

}  // namespace Kestrel
