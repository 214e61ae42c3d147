/*
 * Exercises the data manager through a bare subclass: stored settings, the events they raise, the
 * stack of sub statuses, and the sound and vibration calls that obey the settings. The fixture
 * makes the manager, lets sound intervals run out and empties the status stack before a test body
 * starts. A Recorder then counts the global events raised while it is in scope. Tests that flip a
 * toggle flip it back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/data/BaseDataMgr.h"
#include "framework/data/RuntimeLanguage.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEvents.h"
#include "framework/sound/MainSound.h"

using namespace Kestrel;

namespace {

class TestDataMgr : public BaseDataMgr<TestDataMgr> {};

// One manager per test, made on first use as the first scene makes it; each test's end tears it down.
TestDataMgr& Data() {
    // Init runs only on the branch that makes the manager, so further calls within a test leave
    // its state as it is.
    if (!TestDataMgr::IsEnabled())
        engine::GameObject::Create("DataMgr")->AddComponent<TestDataMgr>()->Init("Kestrel");
    return *TestDataMgr::Instance();
}

// Counts events from its construction to the end of its scope. Where a test declares it matters:
// whatever was raised earlier is not in the counts.
struct Recorder {
    std::vector<std::string> settings;
    int soundChanges = 0, diamondChanges = 0;
    std::vector<int> guideLevels;
    void OnSetting(const LGEventSettingChange& e) { settings.push_back(e.mSettingType); }
    void OnSound(const LGSoundChange&) { ++soundChanges; }
    void OnGuide(const LGEventGuideLVChange& e) { guideLevels.push_back(e.mGuideLevel); }
    void OnDiamond(const LGDiamondChange&) { ++diamondChanges; }
    Recorder() {
        EventManager::AddListener<LGEventSettingChange>(this, &Recorder::OnSetting);
        EventManager::AddListener<LGSoundChange>(this, &Recorder::OnSound);
        EventManager::AddListener<LGEventGuideLVChange>(this, &Recorder::OnGuide);
        EventManager::AddListener<LGDiamondChange>(this, &Recorder::OnDiamond);
    }
    // Mirrors the constructor pair by pair. The listeners are registered with this object's
    // address, so one left behind would be called on a Recorder that no longer exists.
    ~Recorder() {
        EventManager::RemoveListener<LGEventSettingChange>(this, &Recorder::OnSetting);
        EventManager::RemoveListener<LGSoundChange>(this, &Recorder::OnSound);
        EventManager::RemoveListener<LGEventGuideLVChange>(this, &Recorder::OnGuide);
        EventManager::RemoveListener<LGDiamondChange>(this, &Recorder::OnDiamond);
    }
};

class BaseDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data();
        // Ten frames of 1/60 s make about 0.17 s.
        for (int i = 0; i < 10; ++i)
            app.Step(1.0f / 60);  // past every sound's play interval
        // Written straight to the fields rather than through ChangeStatus, so the reset itself is
        // not a status change.
        Data()._mSubGameStatuses = {};
        Data()._mGameStatus = GameMainStatus::Idle;
    }
    // A fixture member outlives the locals of a test body, so Recorders unregister while the app
    // still exists.
    engine::App app;
};

TEST_F(BaseDataMgrTest, InitStoresDefaultsAndTheRuntimeLanguage) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    // The stored language and the runtime's differ on purpose; with equal values the second Init
    // could not show which one wins.
    store.SetString("Global_Lauguage", "English");
    SetRuntimeLanguage("Chinese");
    TestDataMgr& d = Data();
    EXPECT_TRUE(d.mSound());
    EXPECT_TRUE(d.mMusic());
    EXPECT_TRUE(d.mVibration());
    EXPECT_EQ(d.mGuideLevel(), 1);
    EXPECT_EQ(d.mProjectShortName, "Kestrel");
    EXPECT_EQ(d.ProjectResPath("Sounds/click"), "Kestrel/Sounds/click");

    Recorder events;
    d.Init("Kestrel");  // again, as at a restart: the runtime's language overwrites the stored one
    EXPECT_EQ(d.mLaungue(), "Chinese");
    EXPECT_EQ(store.GetString("Global_Lauguage", ""), "Chinese");
    EXPECT_EQ(events.settings, (std::vector<std::string>{"Global_Lauguage"}));
    // The name is matched without regard to case, and the offered spelling "English" is what
    // reaches the runtime and the store.
    d.SetmLaungue("english");
    EXPECT_EQ(RuntimeLanguage(), "English");
    EXPECT_EQ(store.GetString("Global_Lauguage", ""), "English");
    // Emptied so that the check below sees just the refused change.
    events.settings.clear();
    engine::LogCapture log;
    d.SetmLaungue("Klingon");  // not offered: nothing changes
    EXPECT_EQ(d.mLaungue(), "English");
    EXPECT_EQ(RuntimeLanguage(), "English");
    EXPECT_TRUE(events.settings.empty());
    EXPECT_TRUE(log.Contains("\"Klingon\" is not an offered language"));
}

TEST_F(BaseDataMgrTest, TogglesStoreAndAnnounce) {
    TestDataMgr& d = Data();
    Recorder events;
    bool before = d.mSound();
    d.ToggleSound();
    EXPECT_EQ(d.mSound(), !before);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Global_Sound", -1), before ? 0 : 1);
    d.ToggleMusic();
    d.ToggleVibration();
    EXPECT_EQ(events.settings,
              (std::vector<std::string>{"Global_Sound", "Global_Music", "Global_Vibration"}));
    EXPECT_EQ(events.soundChanges, 1);  // only the sound toggle
    d.ToggleSound();
    d.ToggleMusic();
    d.ToggleVibration();
    EXPECT_EQ(d.mSound(), before);
}

TEST_F(BaseDataMgrTest, GuideAdvancesOnlyFromItsLevel) {
    TestDataMgr& d = Data();
    d.mKeyGuideLevel->SetVal(2);
    Recorder events;
    // The guide stands at 2, so finishing step 3 is out of turn and raises nothing. Once the level
    // is 3 the same call moves it to 4, and the event carries the new level, not the finished one.
    d.TriggerGuide(3);
    EXPECT_EQ(d.mGuideLevel(), 2);
    EXPECT_TRUE(events.guideLevels.empty());
    d.mKeyGuideLevel->SetVal(3);
    d.TriggerGuide(3);
    EXPECT_EQ(d.mGuideLevel(), 4);
    EXPECT_EQ(events.guideLevels, (std::vector<int>{4}));
}

TEST_F(BaseDataMgrTest, DiamondsMayGoNegative) {
    TestDataMgr& d = Data();
    d.mKeyDiamond->SetVal(3);
    int raised = 0;
    auto token = d.OnDiamondChange0.AddCallable([&] { ++raised; });
    Recorder events;
    // 3 - 5 gives -2 with no clamp at zero. The manager's own callback and the global event are
    // raised once each.
    d.AddDiamond(-5);
    EXPECT_EQ(d.mDiamond(), -2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(events.diamondChanges, 1);
    // The callback refers to a local of this test, so it has to go before the test returns.
    d.OnDiamondChange0.Remove(token);
}

TEST_F(BaseDataMgrTest, StatusFollowsTheSubStatusStack) {
    TestDataMgr& d = Data();
    std::vector<GameStatusData> changes;
    auto token = d.ActGameStatusChange.AddCallable([&](const GameStatusData& s) { changes.push_back(s); });
    EXPECT_EQ(d.mSubStatus(), GameSubStatus::Idle);
    // Only the sub status is passed in; the main status is derived from it, here Running from
    // Continue.
    d.ChangeStatus(GameSubStatus::Continue);
    EXPECT_EQ(d.mStatus(), GameMainStatus::Running);
    d.ChangeStatus(GameSubStatus::Continue);  // the current sub status: ignored
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].OldStatus, GameMainStatus::Idle);
    EXPECT_EQ(changes[0].NewStatus, GameMainStatus::Running);
    EXPECT_EQ(changes[0].NewSubStatus, GameSubStatus::Continue);

    d._mSubGameStatuses = {};
    // No two neighbours are equal, so none of the 21 changes is ignored. The last, i = 20, is even
    // and therefore Running. The stack ends with that single entry instead of 21, so its growth is
    // bounded and the newest status survives.
    for (int i = 0; i < 21; ++i)
        d.ChangeStatus(i % 2 ? GameSubStatus::Pause : GameSubStatus::Running);
    EXPECT_EQ(d._mSubGameStatuses.size(), 1u);
    EXPECT_EQ(d.mSubStatus(), GameSubStatus::Running);
    d.ActGameStatusChange.Remove(token);
}

TEST_F(BaseDataMgrTest, PopReturnsTheMainStatusToTheSubStatusBelow) {
    TestDataMgr& d = Data();
    d.ChangeStatus(GameSubStatus::Ready);
    d.ChangeStatus(GameSubStatus::Running);
    d.ChangeStatus(GameSubStatus::Pause);
    std::vector<GameStatusData> changes;
    // Added after the three pushes, so the list holds only what the pops report.
    auto token = d.ActGameStatusChange.AddCallable([&](const GameStatusData& s) { changes.push_back(s); });
    // Takes Pause off the stack of Ready, Running, Pause. Running is uncovered and the main status
    // follows it, reported as one change from Pause to Running.
    d.PopStatus();
    EXPECT_EQ(d.mSubStatus(), GameSubStatus::Running);
    EXPECT_EQ(d.mStatus(), GameMainStatus::Running);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].OldStatus, GameMainStatus::Pause);
    EXPECT_EQ(changes[0].NewStatus, GameMainStatus::Running);
    d.PopStatus();
    EXPECT_EQ(d.mStatus(), GameMainStatus::Ready);
    d.PopStatus();  // the last entry: the game is Ready again, with Ready on the stack
    EXPECT_EQ(d.mStatus(), GameMainStatus::Ready);
    EXPECT_EQ(d.mSubStatus(), GameSubStatus::Ready);
    d.ActGameStatusChange.Remove(token);
}

TEST_F(BaseDataMgrTest, SoundAndMusicFollowTheirSettings) {
    TestDataMgr& d = Data();
    // The count is a running total, so the checks compare against this starting value.
    uint64_t plays = engine::Audio::PlayCount();
    d.PlaySound("Sounds/click");
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    d.PlaySound("Sounds/click");  // within the interval
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    d.ToggleSound();
    // A different clip from the one just played, so the silence comes from the setting and not
    // from the interval.
    d.PlaySound("Sounds/coin");
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    d.ToggleSound();

    d.PlayMusic("Sounds/bgloop");
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 2);
    d.ToggleMusic();
    d.PlayMusic("Sounds/bgloop");
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 2);
    d.ToggleMusic();
}

TEST_F(BaseDataMgrTest, VibrationAsksThePlatformOnlyWhenOn) {
    TestDataMgr& d = Data();
    int vibrations = 0;
    BaseDataMgrBase::sVibrateShort = [&] { ++vibrations; };
    d.LightImpact();
    d.HeavyImpact();
    d.ToggleVibration();
    d.PlayVibrate();
    d.ToggleVibration();
    // Two impacts reached the callback; PlayVibrate came while the setting was off.
    EXPECT_EQ(vibrations, 2);
    BaseDataMgrBase::sVibrateShort = nullptr;
    // The setting is on again but no callback is set: the call must simply return.
    d.PlayVibrate();
}

TEST_F(BaseDataMgrTest, BackgroundLoopFollowsTheSoundSetting) {
    TestDataMgr& d = Data();
    engine::GameObject* object = engine::GameObject::Create("MainSound");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(engine::Audio::LoadClip("Kestrel/Sounds/bgloop"));
    object->AddComponent<MainSound>();
    engine::LogCapture log;
    // The loop's messages need the Info level. The level is global, hence the return to Warn at
    // the end.
    engine::Log::SetLevel(engine::LogLevel::Info);
    app.Step(1.0f / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(log.Contains("Play Sound"));
    d.ToggleMusic();  // music is not the loop's setting
    EXPECT_TRUE(source->isPlaying());
    d.ToggleMusic();
    d.ToggleSound();
    // No frame is stepped after the toggle, so the loop has to stop within the ToggleSound call.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Stop Sound"));
    d.ToggleSound();
    EXPECT_TRUE(source->isPlaying());
    engine::Log::SetLevel(engine::LogLevel::Warn);
}

TEST_F(BaseDataMgrTest, ClearDataEmptiesTheStore) {
    TestDataMgr& d = Data();
    // Puts a key into the store first, so that the absence checked below is the work of ClearData.
    d.AddDiamond(1);
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    EXPECT_TRUE(store.HasKey("Global_Diamond"));
    d.ClearData();
    for (const char* key : {"Global_Sound", "Global_Music", "Global_Vibration", "Global_Lauguage",
                            "Global_Diamond", "Global_GuideLevel"})
        EXPECT_FALSE(store.HasKey(key)) << key;
}

}  // namespace
