// Pointer routing: the UI first, what it leaves to the scene; key state by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using Phase = engine::PointerEvent::Phase;

// Builds a pointer event for Dispatch. The id defaults to 0, the primary pointer's, so a test
// passes an id only to act as another pointer.
engine::PointerEvent At(Phase phase, float x, float y, int id = 0) {
    engine::PointerEvent e;
    e.mPhase = phase;
    e.mPointerId = id;
    e.mPosition = {x, y};
    return e;
}

// Records which side heard each event: the router appends to `ui`, the scene listener to `scene`.
// Input is one process-wide instance, so the fixture resets it before and after each test to keep
// held pointers and routers from leaking into the next.
class InputRouting : public ::testing::Test {
protected:
    void SetUp() override {
        input.Reset();
        // The UI holds the top 100 pixels.
        input.SetUiRouter([this](const engine::PointerEvent& e) {
            // Recorded before the answer is given, so `ui` also holds events the router declines.
            // The return value is the claim: y = 50 is taken, y = 100 is not.
            ui.push_back(e.mPhase);
            return e.mPosition.y < 100.0f;
        });
        // The listener captures the fixture, so the token is kept for TearDown to remove it before
        // the fixture is destroyed.
        token = input.OnScenePointer.AddCallable(
            [this](const engine::PointerEvent& e) { scene.push_back(e.mPhase); });
    }
    void TearDown() override {
        input.OnScenePointer.Remove(token);
        input.SetUiRouter(nullptr);
        input.Reset();
    }
    engine::Input& input = engine::Input::Instance();
    std::vector<Phase> ui, scene;
    engine::Event<const engine::PointerEvent&>::Token token = 0;
};

// The owner is chosen at Down and kept. The Move and Up at y = 400 lie where the router answers
// false, yet Dispatch still returns true and the scene hears nothing.
TEST_F(InputRouting, APressTheUiTakesStaysWithItUntilRelease) {
    EXPECT_TRUE(input.Dispatch(At(Phase::Down, 50, 50)));
    EXPECT_TRUE(input.Dispatch(At(Phase::Move, 50, 400)));  // dragged off the button, over the board
    EXPECT_TRUE(input.Dispatch(At(Phase::Up, 50, 400)));
    EXPECT_TRUE(scene.empty()) << "the camera never sees a press that began on the UI";
    EXPECT_EQ(ui, (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));
    EXPECT_FALSE(input.PointerHeld());
}

// The reverse case: a Down the router declines belongs to the scene until its Up, and Dispatch
// returns false. Polled state has two kinds: PointerHeld lasts from Down to Up, while the
// ThisFrame flags are cleared by BeginFrame.
TEST_F(InputRouting, APressOnTheBoardReachesTheSceneAndIsPolled) {
    input.BeginFrame();
    EXPECT_FALSE(input.Dispatch(At(Phase::Down, 50, 500)));
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(50, 500));
    input.BeginFrame();
    EXPECT_FALSE(input.PointerDownThisFrame()) << "a new frame";
    input.Dispatch(At(Phase::Move, 60, 520));
    input.Dispatch(At(Phase::Up, 60, 20));  // released over the UI: still the scene's press
    EXPECT_EQ(scene, (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_FALSE(input.PointerHeld());
}

// With no router nothing can claim a press, so even y = 50, inside the UI strip, goes to the
// scene.
TEST_F(InputRouting, WithoutAUiEverythingGoesToTheScene) {
    input.SetUiRouter(nullptr);
    EXPECT_FALSE(input.Dispatch(At(Phase::Down, 50, 50)));
    EXPECT_FALSE(input.Dispatch(At(Phase::Up, 50, 50)));
    EXPECT_EQ(scene.size(), 2u);
}

TEST_F(InputRouting, APointerOtherThanThePrimaryDoesNotMoveIt) {
    input.Dispatch(At(Phase::Down, 50, 500, 3));
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(scene.size(), 1u) << "listeners still hear it, with its id";
}

// DispatchFinger takes the platform's own finger ids, here 7 and 8, and lets one finger at a time
// act as the primary pointer. The role is freed by that finger's Up, not by another's.
TEST_F(InputRouting, TheFirstFingerIsThePrimaryPointerAndASecondOneIsIgnored) {
    input.BeginFrame();
    EXPECT_FALSE(input.DispatchFinger(Phase::Down, 7, {50, 500}));
    EXPECT_TRUE(input.PointerHeld()) << "the first finger drives the polled pointer, as the mouse does";
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(50, 500));
    // A second finger while the first is down: nobody hears it, and its lift changes nothing.
    const size_t uiHeard = ui.size();
    // y = 50 is in the UI strip, so the false result shows that the finger was dropped before
    // routing, not that the router declined it.
    EXPECT_FALSE(input.DispatchFinger(Phase::Down, 8, {60, 50}));
    EXPECT_FALSE(input.DispatchFinger(Phase::Move, 8, {61, 51}));
    EXPECT_FALSE(input.DispatchFinger(Phase::Up, 8, {61, 51}));
    // Compared with the earlier count rather than zero, because the router was already asked about
    // the first finger's Down.
    EXPECT_EQ(ui.size(), uiHeard);
    EXPECT_EQ(scene, (std::vector<Phase>{Phase::Down}));
    EXPECT_TRUE(input.PointerHeld());
    input.DispatchFinger(Phase::Move, 7, {70, 520});
    EXPECT_EQ(input.PointerPosition(), glm::vec2(70, 520));
    input.DispatchFinger(Phase::Up, 7, {70, 520});
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerUpThisFrame());
    EXPECT_EQ(scene, (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));
    // Once it lifted, the next finger is the primary one.
    EXPECT_TRUE(input.DispatchFinger(Phase::Down, 8, {50, 50})) << "on the UI";
    EXPECT_TRUE(input.DispatchFinger(Phase::Up, 8, {50, 50}));
}

TEST_F(InputRouting, AFingerReachesTheUiAsThePrimaryPointerWithItsTravel) {
    std::vector<engine::PointerEvent> seen;
    // This router claims everything and writes to a local vector. TearDown replaces it without
    // dispatching again, so the dead reference is not used.
    input.SetUiRouter([&](const engine::PointerEvent& e) {
        seen.push_back(e);
        return true;
    });
    input.DispatchFinger(Phase::Down, 3, {10, 20});
    input.DispatchFinger(Phase::Move, 3, {14, 23});
    input.DispatchFinger(Phase::Up, 3, {14, 23});
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& e : seen) {
        // Finger 3 arrives under id 0, and mTouch is what tells it from a mouse.
        EXPECT_EQ(e.mPointerId, 0);
        EXPECT_TRUE(e.mTouch);
    }
    // Travel since the previous event: (14, 23) less (10, 20) is (4, 3).
    EXPECT_EQ(seen[1].mDelta, glm::vec2(4, 3));
    EXPECT_TRUE(scene.empty());
}

// Letters are folded to one case, so 'z' sets 'Z'. GetKeyDown marks the change from up to down,
// which is why a repeat after BeginFrame doesn't raise it again, and a key outside the tracked
// set, such as '#', is dropped.
TEST(InputKeys, KeysGoDownOncePerPressAndIgnoreOthers) {
    engine::Input& input = engine::Input::Instance();
    input.Reset();
    input.SetKey('z', true);
    EXPECT_TRUE(input.GetKey('Z'));
    EXPECT_TRUE(input.GetKeyDown('Z'));
    input.BeginFrame();
    input.SetKey('Z', true);  // held: the key repeats
    EXPECT_TRUE(input.GetKey('Z'));
    EXPECT_FALSE(input.GetKeyDown('Z'));
    input.SetKey('Z', false);
    EXPECT_FALSE(input.GetKey('Z'));
    input.SetKey('#', true);
    EXPECT_FALSE(input.GetKey('#'));
    input.Reset();
}

}  // namespace
