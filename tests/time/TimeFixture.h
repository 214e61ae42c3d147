#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"
#include "framework/numbers/Util.h"
#include "framework/save/CfgPublicData.h"
#include "framework/timing/Simulation.h"
#include "support/TempDir.h"

namespace time_test {

// Every record of class T broadcast while it is alive.
template <class T>
class Recorder {
public:
    Recorder() { Kestrel::EventManager::AddListener<T>(this, &Recorder::On); }
    ~Recorder() { Kestrel::EventManager::RemoveListener<T>(this, &Recorder::On); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void On(const T& e) { seen.push_back(e); }
    size_t Count() const { return seen.size(); }

    std::vector<T> seen;
};

// Ticks the scheduler and then the managers under test once per frame, as the launcher does.
struct LogicTicker : engine::Component {
    std::vector<std::function<void()>> ticks;
    void Update() override {
        Kestrel::Simulation::Tick();
        for (auto& tick : ticks)
            tick();
    }
};

// Where the tests' wall clock starts: 2024-03-10 12:00 UTC.
constexpr double kStartUnixSeconds = 1710072000.0;

// A headless App stepped frame by frame, the store in a temp folder, and a wall clock the test
// moves by hand.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        clock.Use();
        engine::Time::SetTimeScale(1.0f);
        Kestrel::Simulation::Clear();
        ASSERT_TRUE(engine::SettingsStore::Instance().Open(dir.Path()));
        FreeSavedKeys();
        ticker = engine::GameObject::Create("ticker")->AddComponent<LogicTicker>();
    }
    void TearDown() override {
        engine::Scene::Active().Destroy(ticker->gameObject());
        engine::Scene::Active().FlushDestroyed();
        Kestrel::Simulation::Clear();
        engine::WallClock::ResetSource();
    }

    // `seconds` of game time in frames of `dt`.
    void Run(double seconds, float dt = 0.25f) {
        const int frames = int(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i)
            app.Step(dt);
    }
    template <class Manager>
    void Tick() {
        ticker->ticks.push_back([] { Manager::Instance()->LogicUpdate(); });
    }
    // What a restart does to the saved values: the store is written, closed and read again, and
    // the keys of the managers made so far are free to be made again.
    void ReopenStore() {
        auto& store = engine::SettingsStore::Instance();
        ASSERT_TRUE(store.Flush());
        store.Close();
        ASSERT_TRUE(store.Open(dir.Path()));
        FreeSavedKeys();
    }
    static void FreeSavedKeys() {
        for (std::string key : std::vector<std::string>(Kestrel::CfgPublicData::mCfgKeys.Keys()))
            Kestrel::CfgPublicData::mCfgKeys.Remove(key);
    }
    // Moves the wall clock to `secondsBeforeMidnight` before the next local midnight.
    void MoveClockBeforeLocalMidnight(int64_t secondsBeforeMidnight) {
        const int64_t intoDay = Kestrel::Util::CurrentSeconds() % 86400;
        clock.Advance(double(86400 - intoDay - secondsBeforeMidnight));
    }

    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::WallClock::Manual clock{kStartUnixSeconds};
    engine::App app;
    LogicTicker* ticker = nullptr;
};

}  // namespace time_test
