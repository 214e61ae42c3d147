#pragma once

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

class ILogicSingleton {
public:
    virtual ~ILogicSingleton() = default;
    virtual void Init() {}
};

namespace detail {
// Instances replaced by a second Create stay alive: event listeners and routines may still point
// at them, and nothing in the game is torn down.
std::vector<std::unique_ptr<ILogicSingleton>>& RetiredLogicSingletons();
}  // namespace detail

// A logic manager that exists only once the launcher has called Create().
template <class T>
class LogicSingleton : public ILogicSingleton {
public:
    static T* Instance() {
        if (!_instance) engine::Log::Error("{} has not InitInstance!", FullTypeName<T>());
        return _instance;
    }
    static void SetInstance(T* instance) { _instance = instance; }
    static bool HasInstance() { return _instance != nullptr; }
    static T* Create() {
        if (_instance) detail::RetiredLogicSingletons().emplace_back(_instance);
        _instance = new T();
        _instance->Init();
        return _instance;
    }
    static void DestroyInstance() {
        if (_instance) detail::RetiredLogicSingletons().emplace_back(_instance);
        _instance = nullptr;
    }

protected:
    static inline T* _instance = nullptr;
};

}  // namespace Kestrel
