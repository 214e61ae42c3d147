#pragma once

#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

class ILogicSingleton {
public:
    virtual ~ILogicSingleton() = default;
    virtual void Init() {}
};

// A logic manager that exists only once the launcher has called Create().
//
// During a game, DestroyInstance and a second Create only forget the instance: event listeners and
// routines may still point at it. Each instance made by Create belongs to the game's teardown
// (engine::Teardown), which deletes it when the game ends, after everything made later.
template <class T>
class LogicSingleton : public ILogicSingleton {
public:
    static T* Instance() {
        if (!_instance) engine::Log::Error("{} has not InitInstance!", FullTypeName<T>());
        return _instance;
    }
    // An instance owned by the caller; the game's end only forgets it.
    static void SetInstance(T* instance) {
        _instance = instance;
        sForget.Touch(FullTypeName<T>(), [] { _instance = nullptr; });
    }
    static bool HasInstance() { return _instance != nullptr; }
    static T* Create() {
        T* made = new T();
        _instance = made;
        engine::Teardown::Add(FullTypeName<T>(), [made] {
            if (_instance == made) _instance = nullptr;
            delete made;
        });
        made->Init();
        return made;
    }
    static void DestroyInstance() { _instance = nullptr; }

protected:
    static inline T* _instance = nullptr;

private:
    static inline engine::TeardownOnce sForget;
};

}  // namespace Kestrel
