#pragma once

#include <vector>

namespace Kestrel {

class IOrnSingleton {
public:
    virtual ~IOrnSingleton() = default;
};

// A plain singleton made on first access. DestroyInstance only forgets the instance (the next
// access makes a new one): nothing is torn down, so whoever still holds the old one may go on
// using it.
template <class T>
class OrnSingleton : public IOrnSingleton {
public:
    static T* Instance() {
        if (!_instance) _instance = new T();
        return _instance;
    }
    static void DestroyInstance() {
        if (_instance) Forgotten().push_back(_instance);
        _instance = nullptr;
    }

protected:
    static inline T* _instance = nullptr;

private:
    // Forgotten instances stay reachable until the process ends.
    static std::vector<T*>& Forgotten() {
        static auto* kept = new std::vector<T*>();
        return *kept;
    }
};

}  // namespace Kestrel
