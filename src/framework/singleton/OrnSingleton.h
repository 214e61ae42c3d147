#pragma once

#include "engine/core/Teardown.h"
#include "framework/log/TypeName.h"

namespace Kestrel {

class IOrnSingleton {
public:
    virtual ~IOrnSingleton() = default;
};

// A plain singleton made on first access. During a game, DestroyInstance only forgets the instance
// (the next access makes a new one), so whoever still holds the old one may go on using it; every
// instance made belongs to the game's teardown (engine::Teardown), which deletes it at the end.
template <class T>
class OrnSingleton : public IOrnSingleton {
public:
    static T* Instance() {
        if (!_instance) {
            T* made = new T();
            _instance = made;
            engine::Teardown::Add(FullTypeName<T>(), [made] {
                if (_instance == made) _instance = nullptr;
                delete made;
            });
        }
        return _instance;
    }
    static void DestroyInstance() { _instance = nullptr; }

protected:
    static inline T* _instance = nullptr;
};

}  // namespace Kestrel
