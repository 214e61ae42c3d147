#pragma once

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/timing/Simulation.h"

namespace timing_test {

// Ticks the scheduler in the frame's update, as the launcher does.
struct SimulationTicker : engine::Component {
    int lastLeft = 0;
    void Update() override { lastLeft = Kestrel::Simulation::Tick(); }
};

// A headless App stepped frame by frame, with the scheduler ticked each frame. Everything the
// test put into the scene or the scheduler is gone afterwards.
class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        Kestrel::Simulation::Clear();
        ticker = engine::GameObject::Create("ticker")->AddComponent<SimulationTicker>();
    }
    void TearDown() override {
        engine::Scene::Active().Clear();
        Kestrel::Simulation::Clear();
        engine::Time::SetTimeScale(1.0f);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            app.Step(dt);
    }

    engine::App app;
    SimulationTicker* ticker = nullptr;
};

}  // namespace timing_test
