#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// A named thread that runs one task at a time when the simulator hands it one, while the handing
// thread waits. The simulator's listeners and UI bodies run on threads of their own, as they would
// on a phone, yet in an order fixed by game time, so a run repeats exactly.
class SimWorker {
public:
    explicit SimWorker(std::string name);
    ~SimWorker();
    SimWorker(const SimWorker&) = delete;
    SimWorker& operator=(const SimWorker&) = delete;

    // Runs `task` on this worker and returns when it is done. Called from the worker itself (a
    // task that hands on to its own thread), it runs at once.
    void RunAndWait(const std::function<void()>& task);
    const std::string& Name() const { return mName; }

    // The name of the simulator thread the caller is on, or "main".
    static const std::string& CurrentThreadName();

private:
    void Loop();

    std::string mName;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDone;
    const std::function<void()>* mTask = nullptr;
    bool mStop = false;
    std::thread mThread;
};

}  // namespace engine
