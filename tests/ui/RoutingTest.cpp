/*
 * Checks where pointer events end up: which control hears them, in what order, and what is left
 * for the scene. Tests either tap through the UiSystem by object, path or point and read the
 * returned reason, or send single phases to shape a press by hand. A ButtonLog records what the
 * fixture's button heard. The last test puts a drag area above the button to see a press turn into
 * a drag.
 */
#include "UiFixture.h"
#include "engine/input/Input.h"

using namespace engine;
using Phase = PointerEvent::Phase;

namespace {

// Canvas and button are built in member initializers, which works because the base class with its
// app and UI is complete by then. The button uses the canvas, so the canvas must be declared
// first.
class RoutingTest : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Buy", canvas, {0, 0}, {200, 100});
    ButtonLog log;

    RoutingTest() { log.Attach(button, "buy"); }
    GameObject* Label() { return button->gameObject()->Find("Label"); }
};

// The press climbs from the label to the button, and mTarget names the object that took it, not
// the one that was hit. The click comes before the up, so a click handler still sees the button
// pressed.
TEST_F(RoutingTest, ATapOnTheLabelReachesTheButtonDownThenClickThenUp) {
    UiTapResult r = ui.TapPath("Canvas/Buy/Label");
    EXPECT_TRUE(r.mTaken) << r.mReason;
    EXPECT_EQ(r.mTarget, button->gameObject());
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"buy.enter", "buy.down", "buy.click", "buy.up", "buy.exit"}));
}

TEST_F(RoutingTest, TheButtonStillKnowsItIsPressedWhenItsClickArrives) {
    bool pressedAtClick = false;
    button->onClick.AddCallable([&] { pressedAtClick = button->IsPressed(); });
    ui.Tap(button->gameObject());
    EXPECT_TRUE(pressedAtClick);
    EXPECT_FALSE(button->IsPressed());
}

// The button is 200 wide, so 300 to the right is outside it. The press ties the pointer to the UI,
// which is why the move and the release out there still count as taken.
TEST_F(RoutingTest, ReleasingAwayFromThePressedButtonGivesNoClick) {
    glm::vec2 c = CenterOf(button->gameObject());
    EXPECT_TRUE(Send(Phase::Down, c));
    EXPECT_TRUE(Send(Phase::Move, c + glm::vec2(300.0f, 0.0f)));
    EXPECT_TRUE(Send(Phase::Up, c + glm::vec2(300.0f, 0.0f)));
    EXPECT_EQ(log.Count("buy.click"), 0);
    EXPECT_EQ(log.Count("buy.up"), 1);
    EXPECT_EQ(log.Count("buy.exit"), 1);
}

// Pointer 0 moves here without any press, as a mouse does. The second move inside the button must
// not add a second enter.
TEST_F(RoutingTest, AMouseHoverEntersAndExits) {
    glm::vec2 c = CenterOf(button->gameObject());
    EXPECT_FALSE(Send(Phase::Move, {5.0f, 5.0f}, 0));
    EXPECT_TRUE(Send(Phase::Move, c, 0));
    EXPECT_TRUE(Send(Phase::Move, c + glm::vec2(1.0f, 1.0f), 0));
    EXPECT_FALSE(Send(Phase::Move, {5.0f, 5.0f}, 0));
    EXPECT_EQ(log.events, (std::vector<std::string>{"buy.enter", "buy.exit"}));
}

TEST_F(RoutingTest, EventsNoUiTakesGoToTheScene) {
    std::vector<Phase> scene;
    Input::Instance().OnScenePointer.AddCallable([&](const PointerEvent& e) { scene.push_back(e.mPhase); });
    UiTapResult r = ui.TapAt({5.0f, 5.0f});
    EXPECT_FALSE(r.mTaken);
    EXPECT_EQ(r.mReason, "no UI there");
    EXPECT_EQ(scene, (std::vector<Phase>{Phase::Down, Phase::Up}));
    // A press that began on the scene stays the scene's, even when released over a button.
    EXPECT_FALSE(Send(Phase::Down, {5.0f, 5.0f}));
    EXPECT_FALSE(Send(Phase::Move, CenterOf(button->gameObject())));
    EXPECT_FALSE(Send(Phase::Up, CenterOf(button->gameObject())));
    EXPECT_EQ(log.Count("buy.click"), 0);
}

TEST_F(RoutingTest, ANonInteractableButtonSwallowsTheTap) {
    std::vector<Phase> scene;
    Input::Instance().OnScenePointer.AddCallable([&](const PointerEvent& e) { scene.push_back(e.mPhase); });
    button->SetInteractable(false);
    UiTapResult r = ui.Tap(Label());
    // A false mTaken says that no control accepted the tap, not that it fell through: the scene
    // list checked at the end stays empty.
    EXPECT_FALSE(r.mTaken);
    EXPECT_EQ(r.mReason, "not interactable");
    UiTapResult at = ui.TapAt(CenterOf(button->gameObject()));
    EXPECT_FALSE(at.mTaken);
    EXPECT_EQ(at.mReason, "not interactable");
    EXPECT_EQ(log.Count("buy.click"), 0);
    EXPECT_EQ(log.Count("buy.down"), 0);
    EXPECT_TRUE(scene.empty()) << "the swallowed tap must not reach the scene";
}

// The button's own flag stays untouched; the group above it decides. The single click comes from
// the second tap.
TEST_F(RoutingTest, ANonInteractableGroupSwallowsTheTapsOfItsControls) {
    GameObject* panel = MakeNode("Panel", canvas, {0, 0}, {750, 1334});
    button->gameObject()->SetParent(panel, false);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(ui.TapPath("Canvas/Panel/Buy").mReason, "not interactable");
    group->SetIgnoreParentGroups(false);
    group->SetInteractable(true);
    EXPECT_TRUE(ui.TapPath("Canvas/Panel/Buy").mTaken);
    EXPECT_EQ(log.Count("buy.click"), 1);
}

// A button's interactable state (and its tint) follows the groups above it as they are added,
// switched, and as the button moves under others, also after it was asked once.
TEST_F(RoutingTest, TheInteractableStateFollowsTheGroupsAbove) {
    EXPECT_TRUE(button->IsInteractable());
    GameObject* panel = MakeNode("Panel", canvas, {0, 0}, {750, 1334});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_TRUE(button->IsInteractable());  // not under the panel yet
    button->gameObject()->SetParent(panel, false);
    EXPECT_FALSE(button->IsInteractable());
    // A disabled group no longer counts, so the button answers as if the panel had none.
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    group->SetEnabled(true);
    // The button's own group is interactable and shuts out the panel's, so the answer is true
    // until it stops ignoring its parents.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
    own->SetIgnoreParentGroups(false);
    EXPECT_FALSE(button->IsInteractable());
    button->gameObject()->SetParent(canvas, false);
    EXPECT_TRUE(button->IsInteractable());
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // The answers above are read with no frame in between; the tint is given one frame to follow.
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->mDisabledColor);
}

// Cover is made after the button, so as the later sibling it lies on top. The two clicks counted
// at the end come from the two taps that got through.
TEST_F(RoutingTest, ACoveringPanelTakesTheTap) {
    Image* cover = MakeImage("Cover", canvas, {0, 0}, {750, 1334});
    UiTapResult r = ui.Tap(button->gameObject());
    EXPECT_FALSE(r.mTaken);
    EXPECT_EQ(r.mReason, "covered by Canvas/Cover");
    EXPECT_EQ(log.Count("buy.down"), 0);
    // A cover that is no raycast target, or whose group lets taps through, covers nothing.
    cover->SetRaycastTarget(false);
    EXPECT_TRUE(ui.Tap(button->gameObject()).mTaken);
    cover->SetRaycastTarget(true);
    cover->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_TRUE(ui.Tap(button->gameObject()).mTaken);
    EXPECT_EQ(log.Count("buy.click"), 2);
}

// The tapped point stays the same and only the stacking changes: the later sibling wins, then sort
// order 10 beats 0, then -1 falls below 0.
TEST_F(RoutingTest, TheLastSiblingAndTheHigherCanvasAreOnTop) {
    Button* other = MakeButton("Other", canvas, {0, 0}, {200, 100});
    ButtonLog otherLog;
    otherLog.Attach(other, "other");
    glm::vec2 c = CenterOf(button->gameObject());
    ui.TapAt(c);
    EXPECT_EQ(otherLog.Count("other.click"), 1);
    button->gameObject()->SetAsLastSibling();
    ui.TapAt(c);
    EXPECT_EQ(log.Count("buy.click"), 1);
    GameObject* top = MakeCanvas("Top", 10);
    Button* overlay = MakeButton("Overlay", top, {0, 0}, {300, 300});
    ButtonLog overlayLog;
    overlayLog.Attach(overlay, "overlay");
    // The topmost hit is the overlay's label, 180 by 180 in the middle of the 300 by 300 button,
    // so the reason names the label and not the button.
    EXPECT_EQ(ui.Tap(button->gameObject()).mReason, "covered by Top/Overlay/Label");
    ui.TapAt(c);
    EXPECT_EQ(overlayLog.Count("overlay.click"), 1);
    top->GetComponent<Canvas>()->SetSortOrder(-1);
    ui.TapAt(c);
    EXPECT_EQ(log.Count("buy.click"), 2);
}

TEST_F(RoutingTest, HiddenAndInactiveElementsAreNotTapped) {
    EXPECT_EQ(ui.TapPath("Canvas/Nothing").mReason, "not found");
    button->gameObject()->SetActive(false);
    EXPECT_EQ(ui.TapPath("Canvas/Buy/Label").mReason, "inactive");
    button->gameObject()->SetActive(true);
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    EXPECT_EQ(ui.TapPath("Canvas/Buy").mReason, "hidden (transparent)");
    group->SetAlpha(1.0f);
    button->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({2000.0f, 0.0f});
    EXPECT_EQ(ui.TapPath("Canvas/Buy").mReason, "hidden (outside the screen or of no size)");
    // The button is still off the screen at this point, so the expected reason shows that being
    // inactive is reported ahead of being outside.
    canvas->SetActive(false);
    EXPECT_EQ(ui.TapPath("Canvas/Buy").mReason, "inactive");
    EXPECT_TRUE(log.events.empty());
}

// With a hold time Tap returns while the press is still down, and later frames end it: 20 frames
// are 0.33 s, 40 are 0.67 s and so past the 0.5 s asked for. The click comes with the release.
TEST_F(RoutingTest, AHoldKeepsThePressUntilItsTimeIsUp) {
    UiTapResult r = ui.Tap(button->gameObject(), 0.5f);
    EXPECT_TRUE(r.mTaken);
    EXPECT_TRUE(button->IsPressed());
    Frames(20);  // a third of a second
    EXPECT_TRUE(button->IsPressed());
    Frames(20);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(log.Count("buy.click"), 1);
}

TEST_F(RoutingTest, APressedButtonThatIsDestroyedIsForgotten) {
    glm::vec2 c = CenterOf(button->gameObject());
    EXPECT_TRUE(Send(Phase::Down, c));
    Scene::Active().Destroy(button->gameObject());
    Frames(1);
    EXPECT_TRUE(Send(Phase::Up, c)) << "the press was the UI's, so is its release";
    EXPECT_EQ(log.Count("buy.up"), 0);
}

}  // namespace

namespace {

// A scroll view's drag area: takes drags, not presses.
struct DragArea : public engine::UiPointerTarget {
    std::vector<std::string> events;
    bool TakesPresses() const override { return false; }
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const engine::UiPointerData&) override { events.push_back("begin"); }
    void OnDrag(const engine::UiPointerData&) override { events.push_back("drag"); }
    void OnEndDrag(const engine::UiPointerData&) override { events.push_back("end"); }
};

// A move of 4 is too short for a drag and one of 30 is enough; the move that starts the drag gives
// both "begin" and the first "drag". The release at 31 is still inside the button, which reaches
// 50 from its centre, so only the drag prevents the click. The button still hears its up.
TEST_F(RoutingTest, ADragFromAButtonGoesToTheDragAreaAboveAndCancelsTheClick) {
    GameObject* content = MakeNode("Content", canvas, {0, 0}, {750, 1334});
    auto* area = content->AddComponent<DragArea>();
    button->gameObject()->SetParent(content, false);
    glm::vec2 c = CenterOf(button->gameObject());
    EXPECT_TRUE(Send(Phase::Down, c));
    EXPECT_TRUE(Send(Phase::Move, c + glm::vec2(0.0f, 4.0f)));
    EXPECT_TRUE(area->events.empty()) << "a few pixels are no drag yet";
    EXPECT_TRUE(Send(Phase::Move, c + glm::vec2(0.0f, 30.0f)));
    EXPECT_TRUE(Send(Phase::Move, c + glm::vec2(0.0f, 31.0f)));
    EXPECT_TRUE(Send(Phase::Up, c + glm::vec2(0.0f, 31.0f)));
    EXPECT_EQ(area->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(log.Count("buy.click"), 0) << "released over the button, but it was a drag";
    EXPECT_EQ(log.Count("buy.up"), 1);
}

}  // namespace
