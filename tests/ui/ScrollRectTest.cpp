/*
 * Drives a scroll view 400 units high over content 1400 high, which leaves 1000 units to scroll.
 * Flick sends a press, evenly spaced moves with one frame after each, and a release; the tests
 * then read the content position and velocity. One test looks at dragging, clamping and the change
 * callback, the other at coasting after the release.
 */
#include "engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"

using namespace engine;

namespace {

class ScrollRectTest : public UiFixture {
protected:
    // Initialisers run in declaration order, after UiFixture has its App and UiSystem, so each
    // node's parent must be declared above it.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeNode("View", canvas, glm::vec2(0.0f), glm::vec2(200.0f, 400.0f));
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeNode("Content", view, glm::vec2(0.0f), glm::vec2(200.0f, 1400.0f),
                                   glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    ScrollRectTest() {
        view->AddComponent<Image>();
        scroll->mContent = content;
        ui.Layout();
    }
    // A finger drag of `windowDy` pixels over `frames` frames, then a release.
    void Flick(float windowDy, int frames) {
        glm::vec2 at = CenterOf(view);
        Send(PointerEvent::Phase::Down, at);
        for (int i = 0; i < frames; ++i) {
            at.y += windowDy / frames;
            Send(PointerEvent::Phase::Move, at);
            Frames(1);
        }
        Send(PointerEvent::Phase::Up, at);
    }
};

TEST_F(ScrollRectTest, DragsMoveTheContentWithinItsRangeAndReportEachMove) {
    int moves = 0;
    scroll->onValueChanged.AddCallable([&](glm::vec2) { ++moves; });
    scroll->mInertia = false;
    const float scale = UiSpace::Current().Scale();
    Flick(-150.0f * scale, 5);  // the finger goes up: the content follows it up
    // Each of the 5 moves is 30 canvas units; the first only starts the drag, so 150 - 30 = 120 is
    // left.
    EXPECT_NEAR(scroll->ContentPosition().y, 150.0f - 30.0f, 0.5f)
        << "from where the drag began: the first step";
    EXPECT_GT(moves, 0);
    scroll->SetContentPosition({0.0f, 5000.0f});
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 1000.0f);
    scroll->SetContentPosition({0.0f, -20.0f});
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0.0f);
    scroll->SetContentPosition({0.0f, std::nanf("")});
    EXPECT_FLOAT_EQ(scroll->ContentPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, AReleasedFlickCoastsSlowsAndStopsAtTheEnd) {
    Flick(-200.0f, 4);
    const float released = scroll->ContentPosition().y;
    Frames(10);
    EXPECT_GT(scroll->ContentPosition().y, released) << "it coasts on";
    // 600 frames at 1/60 s give the coast ten seconds to die out.
    Frames(600);
    EXPECT_LE(scroll->ContentPosition().y, 1000.0f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f)) << "and comes to rest";
}

}  // namespace
