#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/App.h"
#include "engine/core/MainThreadQueue.h"

using namespace engine;

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Frames run free unless a hold keeps them to the wall clock; a held frame takes at least its dt
// since the one before, and the first frame after the hold began already waits for its time (an
// answer from the outside then lands on the frame a phone would give it).
TEST(RealTimeHold, HeldFramesTakeTheirTimeFromTheMomentTheHoldBegan) {
    App app;
    for (int i = 0; i < 3; ++i)
        app.Step(0.05f);  // free frames: no pace to keep
    const auto start = std::chrono::steady_clock::now();
    {
        RealTimeHold hold;
        for (int i = 0; i < 3; ++i)
            app.Step(0.05f);
    }
    EXPECT_GE(SecondsSince(start), 0.15 - 0.002);
}

// Work posted from another thread runs at the next frame's drain, and only once.
TEST(MainThreadQueue, PostedWorkRunsOnceAtTheNextDrain) {
    MainThreadQueue& queue = MainThreadQueue::Instance();
    queue.Discard();
    int runs = 0;
    queue.Drain();  // nothing posted: nothing runs
    queue.Post([&runs] { ++runs; });
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Drain();
    queue.Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 0u);
    queue.Post([&runs] { ++runs; });
    queue.Discard();
    queue.Drain();
    EXPECT_EQ(runs, 1) << "discarded work never runs";
}

}  // namespace
