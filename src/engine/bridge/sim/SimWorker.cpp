/*
 * Hands one task at a time to a dedicated thread while the caller blocks. A single task pointer
 * under the mutex serves as slot and completion signal: RunAndWait fills it, Loop runs it and
 * clears it.
 */
#include "engine/bridge/sim/SimWorker.h"

namespace engine {

namespace {
thread_local const std::string* tThreadName = nullptr;
const std::string kMainName = "main";
}  // namespace

SimWorker::SimWorker(std::string name) : mName(std::move(name)), mThread([this] { Loop(); }) {}

SimWorker::~SimWorker() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
}

const std::string& SimWorker::CurrentThreadName() {
    return tThreadName ? *tThreadName : kMainName;
}

void SimWorker::RunAndWait(const std::function<void()>& task) {
    if (std::this_thread::get_id() == mThread.get_id()) {
        task();
        return;
    }
    std::unique_lock lock(mMutex);
    // Another caller's task may still hold the slot.
    mDone.wait(lock, [this] { return mTask == nullptr; });
    mTask = &task;
    mWake.notify_all();
    mDone.wait(lock, [this, &task] { return mTask != &task; });
}

void SimWorker::Loop() {
    tThreadName = &mName;
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || mTask != nullptr; });
        // A task already handed over still runs before the thread stops.
        if (mTask == nullptr && mStop) return;
        const std::function<void()>* task = mTask;
        // Unlocked, so the task may take its time.
        lock.unlock();
        (*task)();
        lock.lock();
        mTask = nullptr;
        mDone.notify_all();
    }
}

}  // namespace engine
