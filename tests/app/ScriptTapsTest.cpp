/*
 * Builds a small UI window in memory and taps its elements through script text, checking that the
 * right click handler runs or that the tap comes back with a reason. A text is parsed into a
 * target, the target is looked up inside the window and tapped, and one frame is stepped before
 * the click counters are read. An empty optional means the tap went through; a string says why it
 * did not. Screen size and active scene are global, so the fixture sets them up in its constructor
 * and puts them back in its destructor.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/script/Script.h"
#include "app/script/ScriptTaps.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using kestrel::GameScriptTaps;
using kestrel::ScriptTarget;

namespace {

// A window built as the window templates are: a canvas object "Win_<class>" with named elements,
// a plain button, a button view whose button is its child "btnMain", and a panel over part of it.
class ScriptTapsInWindow : public ::testing::Test {
protected:
    engine::App app;
    // Built from app, so it has to be declared after it; members are destroyed in reverse order,
    // which takes ui down before app.
    engine::UiSystem ui{app};
    engine::GameObject* window = nullptr;
    int plainClicks = 0, viewClicks = 0;
    engine::Button* plain = nullptr;

    ScriptTapsInWindow() {
        engine::Screen::SetSize(750, 1334);
        window = engine::GameObject::Create("Win_TestWindow");
        window->AddComponent<engine::RectTransform>();
        window->AddComponent<engine::Canvas>();
        engine::GameObject* bottom = Node("rectBottom", window, {0, -400}, {700, 300});
        plain = Button("btnBalls", bottom, {-200, 0});
        plain->onClick.AddCallable([this] { ++plainClicks; });
        engine::GameObject* view = Node("mFreeRunner", bottom, {200, 0}, {240, 140});
        view->AddComponent<engine::Image>();
        Button("btnMain", view, {0, 0})->onClick.AddCallable([this] { ++viewClicks; });
    }
    ~ScriptTapsInWindow() override {
        // The click handlers capture this, so the scene and its buttons are cleared while the
        // fixture's members still exist.
        engine::Scene::Active().Clear();
        engine::Screen::SetSize(720, 1280);
    }

    engine::GameObject* Node(const char* name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>()->Place(glm::vec2(0.5f), glm::vec2(0.5f), at, size);
        return go;
    }
    engine::Button* Button(const char* name, engine::GameObject* parent, glm::vec2 at) {
        engine::GameObject* go = Node(name, parent, at, {200, 100});
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    // Returns the refusal text, or an empty optional when the tap was made. The frame is stepped
    // in both cases, so a click that should not have happened would show up in the counters too.
    std::optional<std::string> Tap(const std::string& text) {
        ScriptTarget target;
        EXPECT_TRUE(kestrel::ParseTarget(text, target)) << text;
        auto why = GameScriptTaps::TapInWindow(window, target, 0.0f);
        app.Step(1.0f / 60.0f);
        return why;
    }
};

TEST_F(ScriptTapsInWindow, AFieldNamesTheElementAndAButtonViewResolvesToItsButton) {
    EXPECT_EQ(GameScriptTaps::FindWindowObject("TestWindow"), window);
    EXPECT_EQ(Tap("TestWindow.btnBalls"), std::nullopt);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(Tap("TestWindow.mFreeRunner"), std::nullopt);
    EXPECT_EQ(viewClicks, 1);
    EXPECT_EQ(Tap("TestWindow/rectBottom/mFreeRunner/btnMain"), std::nullopt);
    EXPECT_EQ(viewClicks, 2);
}

TEST_F(ScriptTapsInWindow, ATapThatDoesNothingSaysWhy) {
    plain->SetInteractable(false);
    auto why = Tap("TestWindow.btnBalls");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("not interactable"), std::string::npos) << *why;

    // The button is still not interactable here, so the reason must name inactivity even when both
    // conditions hold.
    plain->gameObject()->SetActive(false);
    why = Tap("TestWindow.btnBalls");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("inactive"), std::string::npos) << *why;

    // A panel laid over the view takes the finger first.
    engine::GameObject* cover = Node("Cover", window, {200, -400}, {400, 300});
    // The view sits at (200, 0) inside rectBottom, which sits at (0, -400), so its centre is (200,
    // -400) in the window. The 400 by 300 cover has that same centre and hides the whole 240 by
    // 140 view.
    cover->AddComponent<engine::Image>();
    why = Tap("TestWindow.mFreeRunner");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("covered"), std::string::npos) << *why;
    EXPECT_EQ(plainClicks, 0);
    EXPECT_EQ(viewClicks, 0);

    // A dotted name and a slash path fail with different wording, and the path is reported without
    // the window's name.
    why = Tap("TestWindow.mNothing");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("there is no element mNothing in TestWindow"), std::string::npos) << *why;
    why = Tap("TestWindow/rectBottom/none");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("there is no rectBottom/none"), std::string::npos) << *why;
}

}  // namespace
