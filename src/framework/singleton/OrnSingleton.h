#pragma once

#include <memory>

namespace Kestrel {

class IOrnSingleton {
public:
    virtual ~IOrnSingleton() = default;
};

// A plain singleton made on first access.
template <class T>
class OrnSingleton : public IOrnSingleton {
public:
    static T* Instance() {
        if (!_instance) _instance.reset(new T());
        return _instance.get();
    }
    static void DestroyInstance() { _instance.reset(); }

protected:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace Kestrel
