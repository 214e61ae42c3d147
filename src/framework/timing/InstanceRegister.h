#pragma once

#include <memory>

#include "engine/core/Teardown.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

// One shared instance of T, made with T's default constructor when first used. The slot can be
// replaced or emptied; an emptied slot stays empty until something is put into it. The game's
// teardown empties it, and the next use after that makes a new instance, as in a fresh process.
template <class T>
class InstanceRegister {
public:
    static std::shared_ptr<T>& instance() {
        static auto* slot = new std::shared_ptr<T>();
        if (sFresh) {
            sFresh = false;
            *slot = std::make_shared<T>();
        }
        sForget.Touch(FullTypeName<T>(), [] {
            slot->reset();
            sFresh = true;
        });
        return *slot;
    }

private:
    static inline bool sFresh = true;
    static inline engine::TeardownOnce sForget;
};

}  // namespace Kestrel
