/*
 * Runs small coroutines on a component and steps the app by hand at 60 frames a second to pin down
 * in which frame each wait ends. The routines write to a log or a counter owned by the test, so
 * the order of resumption can be compared after any number of frames. Further tests cover the ways
 * to stop a routine and the reuse of coroutine frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/FramePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Host : Component {};

// The coroutine keeps only a reference to the log, so the vector has to outlive the routine. A
// label is written after each wait and shows how far the routine has come.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await WaitForNextFrame{};
    log.push_back("frame");
    co_await WaitForSeconds(0.1);
    log.push_back("seconds");
    co_await WaitForEndOfFrame{};
    log.push_back("end");
}

Routine Child(std::vector<std::string>& log, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await WaitForNextFrame{};
    log.push_back("child");
}

Routine Parent(std::vector<std::string>& log) {
    co_await Child(log, 2);
    log.push_back("parent");
}

// Counts once when started and once per resumption, so the counter is the number of frames run
// plus one.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForNextFrame{};
    }
}

class RoutineTest : public ::testing::Test {
protected:
    App app;
    // Members are built in this order: the app exists before the object, and the object before its
    // component.
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
    void TearDown() override { Scene::Active().Clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(RoutineTest, WaitsRunInFrameOrder) {
    std::vector<std::string> log;
    host->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "frame");
    // Five more frames make 0.083 s of waiting, still short of 0.1 s. The two after them pass the
    // limit, and the end-of-frame wait finishes within the same frame as the seconds.
    Frames(5);
    EXPECT_EQ(log.back(), "frame");  // 0.1 s is six frames at 60 fps
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "seconds", "end"}));
}

TEST_F(RoutineTest, AwaitedChildResumesParentInTheFrameItEnds) {
    std::vector<std::string> log;
    host->StartCoroutine(Parent(log));
    Frames(1);
    EXPECT_TRUE(log.empty());
    // The child waits for two frames, so the second one ends it, and the parent goes on without a
    // frame of its own.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, StopByHandleByNameAndByDeactivation) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b), "named");
    RoutineHandle hc = host->StartCoroutine(Forever(c));
    Frames(2);
    host->StopCoroutine(ha);
    host->StopCoroutine("named");
    Frames(2);
    // One tick at the start and two from the frames before the stop make 3; the routine left
    // running gets two more and reaches 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);
    // Deactivating the object ends its last routine, so none is left holding a reference to the
    // counters when the test returns.
    object->SetActive(false);
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(hc));
    host->StopCoroutine(ha);  // a stale handle is harmless
}

TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
    bool flag = true;
    int after = 0;
    // The lambda captures nothing: a coroutine frame keeps its parameters but not the closure's
    // captures, so the references go in as arguments.
    auto routine = [](bool& f, int& out) -> Routine {
        co_await WaitUntil([&f] { return f; });
        ++out;
    };
    host->StartCoroutine(routine(flag, after));
    // The flag is already true, yet the condition is not looked at during the start, only from the
    // next frame on.
    EXPECT_EQ(after, 0);
    Frames(1);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, SteadyRoutinesReuseTheirFrames) {
    int ticks = 0;
    auto shortLived = [](int& t) -> Routine {
        co_await WaitForNextFrame{};
        ++t;
    };
    // Ten rounds fill the pool with frames of this size; the hundred after them must then get by
    // without a new system allocation.
    for (int i = 0; i < 10; ++i) {
        host->StartCoroutine(shortLived(ticks));
        Frames(1);
    }
    uint64_t before = FramePool::SystemAllocations();
    for (int i = 0; i < 100; ++i) {
        host->StartCoroutine(shortLived(ticks));
        Frames(1);
    }
    EXPECT_EQ(FramePool::SystemAllocations(), before);
    EXPECT_EQ(ticks, 110);
}
