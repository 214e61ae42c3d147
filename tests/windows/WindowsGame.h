#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace Kestrel {
class FactoryInfo;
}

namespace windows_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The real game started in this process on a fresh data folder, with the physics world, the tween
// driver and the UI layer the game binary makes, stepped frame by frame; taps go through the UI
// input routing like a finger.
class WindowsGame : public ::testing::Test {
protected:
    void SetUp() override { Start(false); }
    void TearDown() override;
    // Starts the game; with `noVideos` no rewarded video is ever ready, with `tips` the tips module is on.
    // Without `adSim` the ad layer's desktop stand-in rewards every video at once; with it
    // ("video_s=2,close_early=1") the vendor adapter runs against the SDK simulator, as the game
    // binary does.
    void Start(bool noVideos, bool tips = false, const char* adSim = nullptr);
    // Starts the game with these modules switched on, as `--modules` does.
    void StartWithModules(std::vector<std::string> names) {
        modules = std::move(names);
        Start(false);
    }

public:
    void Step(double seconds);
    // Taps "Window.field" or "Window/child/path" and lets the frame run.
    engine::UiTapResult Tap(const std::string& target);
    Kestrel::FactoryInfo* Factory();
    double Cash();
    void SetCash(double cash);
    bool IsOpen(const std::string& window);

    std::vector<std::string> modules;  // switched on at the next Start
    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::App app;
    engine::PhysicsWorld physics{app};
    engine::TweenDriver tweens{app};
    engine::UiSystem ui{app};
    std::unique_ptr<engine::SdkSimulator> adSdk;
};

}  // namespace windows_test
