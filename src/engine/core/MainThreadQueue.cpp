#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mMutex);
    mQueue.push_back(std::move(action));
    mQueued.store(mQueue.size(), std::memory_order_release);
}

void MainThreadQueue::Drain() {
    // What is posted while this reads nothing waits for the next drain, as it would behind the lock.
    if (mQueued.load(std::memory_order_acquire) == 0) return;
    {
        std::lock_guard lock(mMutex);
        if (mQueue.empty()) return;
        mRunning.swap(mQueue);
        mQueued.store(0, std::memory_order_release);
    }
    for (auto& action : mRunning)
        if (action) action();
    mRunning.clear();
}

size_t MainThreadQueue::Pending() const {
    return mQueued.load(std::memory_order_acquire);
}

void MainThreadQueue::Discard() {
    std::vector<std::function<void()>> dropped;  // destroyed outside the lock
    std::lock_guard lock(mMutex);
    dropped.swap(mQueue);
    mQueued.store(0, std::memory_order_release);
}

}  // namespace engine
