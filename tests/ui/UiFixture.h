/*
 * Gives UI tests an app with a UiSystem, builders for small UI trees, and ways to step frames and
 * send pointer events. The builders put objects into the global active scene, and screen size,
 * input and time are global too, so the destructor resets them for the next test. A test typically
 * builds a tree, gets a window point from CenterOf and passes it to Send or the UiSystem, while
 * ButtonLog turns a button's callbacks into a list to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

// A headless App with the UI layer on a window of a chosen size, and helpers to build UI trees.
class UiFixture : public ::testing::Test {
protected:
    // Must stay declared before ui, which is constructed from it and, being the later member, is
    // destroyed first.
    engine::App app;
    engine::UiSystem ui{app};

    explicit UiFixture(int width = 750, int height = 1334) { engine::Screen::SetSize(width, height); }
    // This body runs before ui and app are destroyed, so the scene is emptied while both still
    // exist. Clearing OnScenePointer drops callbacks that refer to a finished test's locals.
    ~UiFixture() override {
        engine::Scene::Active().Clear();
        engine::Input::Instance().OnScenePointer.Clear();
        engine::Input::Instance().Reset();
        engine::Time::Reset();
        engine::Screen::SetSize(720, 1280);
    }

    engine::GameObject* MakeCanvas(const char* name, int sortOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
        return go;
    }
    // A fixed-size node: anchor and pivot at the parent's centre unless given.
    engine::GameObject* MakeNode(const char* name, engine::GameObject* parent, glm::vec2 position,
                                 glm::vec2 size, glm::vec2 anchor = glm::vec2(0.5f),
                                 glm::vec2 pivot = glm::vec2(0.5f)) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // Place takes anchor and pivot first, unlike this function. With the defaults, position
        // {0, 100} and size {500, 600} in a canvas 750 wide span x from 125 to 625.
        go->AddComponent<engine::RectTransform>()->Place(anchor, pivot, position, size);
        return go;
    }
    engine::Image* MakeImage(const char* name, engine::GameObject* parent, glm::vec2 position,
                             glm::vec2 size) {
        return MakeNode(name, parent, position, size)->AddComponent<engine::Image>();
    }
    // A button with a background image and a label child covering its middle.
    engine::Button* MakeButton(const char* name, engine::GameObject* parent, glm::vec2 position,
                               glm::vec2 size) {
        engine::Image* bg = MakeImage(name, parent, position, size);
        auto* button = bg->gameObject()->AddComponent<engine::Button>();
        // A 200 by 100 button gets a 120 by 60 label, so a tap at the centre meets the label first
        // and has to climb to the button.
        engine::GameObject* label = MakeNode("Label", bg->gameObject(), glm::vec2(0.0f), size * 0.6f);
        label->AddComponent<engine::Text>()->SetText("OK");
        return button;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            app.Step(dt);
    }
    // Window pixels of a canvas point (reference pixels, y up).
    glm::vec2 Window(glm::vec2 canvasPoint) const {
        return engine::UiSpace::Current().CanvasToWindow(canvasPoint);
    }
    glm::vec2 CenterOf(engine::GameObject* go) {
        // Applies pending changes first, so the point fits a tree edited just before. The object
        // needs a RectTransform.
        ui.Layout();
        return Window(go->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    }
    bool Send(engine::PointerEvent::Phase phase, glm::vec2 window, int pointer = 1) {
        engine::PointerEvent e;
        e.mPhase = phase;
        e.mPointerId = pointer;
        e.mPosition = window;
        return ui.HandlePointer(e);
    }
};

// Records the pointer events a button hears, in order.
struct ButtonLog {
    std::vector<std::string> events;
    // The callbacks keep a pointer to this log, so it must not move or go away while the button
    // can still fire. The name is copied.
    void Attach(engine::Button* b, const std::string& name) {
        b->onPointerDown.AddCallable([this, name] { events.push_back(name + ".down"); });
        b->onClick.AddCallable([this, name] { events.push_back(name + ".click"); });
        b->onPointerUp.AddCallable([this, name] { events.push_back(name + ".up"); });
        b->onPointerEnter.AddCallable([this, name] { events.push_back(name + ".enter"); });
        b->onPointerExit.AddCallable([this, name] { events.push_back(name + ".exit"); });
    }
    int Count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};
