#pragma once

#include <memory>

#include "engine/core/Teardown.h"
#include "framework/log/OrnLog.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

// A plain singleton made on first access, with log helpers that name the concrete class. The game's
// teardown (engine::Teardown) deletes it; the next access after that makes a new one.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!_Instance) {
            _Instance.reset(new T());
            engine::Teardown::Add(FullTypeName<T>(), [] { _Instance.reset(); });
        }
        return _Instance.get();
    }
    virtual ~Singleton() = default;

    template <typename... Parts>
    void Log(const Parts&... parts) const {
        OrnLog::Log(ShortTypeName(typeid(*this)), parts...);
    }
    template <typename... Parts>
    void LogInfo(const Parts&... parts) const {
        // Same level as Log; there is no separate info channel.
        OrnLog::Log(ShortTypeName(typeid(*this)), parts...);
    }
    template <typename... Parts>
    void LogWarning(const Parts&... parts) const {
        OrnLog::LogWarning(ShortTypeName(typeid(*this)), parts...);
    }
    template <typename... Parts>
    void LogError(const Parts&... parts) const {
        OrnLog::LogError(ShortTypeName(typeid(*this)), parts...);
    }

protected:
    // Owns the object, so it is deleted during static destruction at exit; pointers from
    // Instance() must not be used after that.
    static inline std::unique_ptr<T> _Instance;
};

}  // namespace Kestrel
