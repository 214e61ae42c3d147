#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from other threads (HTTP, the ad SDK) to run on the main thread at the next frame.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance();
    void Post(std::function<void()> action);
    // Runs what was posted before this call; actions posted meanwhile wait for the next drain.
    void Drain();
    size_t Pending() const;
    // Drops what waits unrun (the end of a game: its work is for objects that are gone).
    void Discard();

private:
    mutable std::mutex mMutex;
    std::vector<std::function<void()>> mQueue;
    // mQueue's size, readable without the lock: a frame with nothing posted takes no lock.
    std::atomic<size_t> mQueued{0};
    std::vector<std::function<void()>> mRunning;
};

}  // namespace engine
