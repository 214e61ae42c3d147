#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mMutex);
    mQueue.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mMutex);
        if (mQueue.empty()) return;
        mRunning.swap(mQueue);
    }
    for (auto& action : mRunning)
        if (action) action();
    mRunning.clear();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mMutex);
    return mQueue.size();
}

void MainThreadQueue::Discard() {
    std::vector<std::function<void()>> dropped;  // destroyed outside the lock
    std::lock_guard lock(mMutex);
    dropped.swap(mQueue);
}

}  // namespace engine
