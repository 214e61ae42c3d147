/*
 * Keeps a plain list of observer pointers and runs each one's ReCompute from a snapshot. The list
 * owns nothing, so an observer must unregister before it dies. A StateVal that recomputes notifies
 * in turn, so Notify nests along a chain, and values observing each other in a circle would
 * recurse without end.
 */
#include "framework/observable/Subject.h"

#include <algorithm>
#include <array>

namespace Kestrel {

void Subject::Register(Observer* observer) {
    if (observer) mObservers.push_back(observer);
}

void Subject::UnRegister(Observer* observer) {
    auto it = std::find(mObservers.begin(), mObservers.end(), observer);
    if (it != mObservers.end()) mObservers.erase(it);
}

void Subject::Notify() {
    // Most subjects have a handful of observers: copy them on the stack, else on the heap.
    constexpr size_t kInline = 16;
    std::array<Observer*, kInline> inlineCopy;
    std::vector<Observer*> heapCopy;
    Observer** snapshot = inlineCopy.data();
    const size_t count = mObservers.size();
    if (count > kInline) {
        heapCopy = mObservers;
        snapshot = heapCopy.data();
    } else {
        std::copy(mObservers.begin(), mObservers.end(), inlineCopy.begin());
    }
    for (size_t i = 0; i < count; ++i) {
        Observer* observer = snapshot[i];
        // Only addresses are compared, so a pointer to an observer destroyed meanwhile is not
        // dereferenced. Observers registered during the walk wait for the next Notify.
        if (std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end()) continue;
        observer->ReCompute();
    }
}

}  // namespace Kestrel
