#pragma once

#include <cstddef>
#include <vector>

namespace Kestrel {

class Observer {
public:
    virtual ~Observer() = default;
    virtual void ReCompute() = 0;
};

// Something computed values can follow. Notify calls every observer in registration order (one
// registered twice is called twice). It walks a copy of the list and skips observers that were
// unregistered meanwhile, so an observer may unregister itself or others while being notified.
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    virtual ~Subject() = default;

    void Register(Observer* observer);
    void UnRegister(Observer* observer);  // the first occurrence
    void Notify();
    size_t ObserverCount() const { return mObservers.size(); }

    std::vector<Observer*> mObservers;
};

}  // namespace Kestrel
