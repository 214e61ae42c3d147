/*
 * Drives the ad manager through scripted ad answers and checks which ads it asks for, how a
 * strategy run ends and what it logs. The fixture puts a ScriptedAdapter behind the singleton
 * manager, and a test then starts a strategy and steps the app frame by frame. Answers come from a
 * list of codes, or are held back until the test gives them by hand, so a waiting run can be
 * observed. The later tests set the manager's fields directly to cover timed and click ads,
 * cool-downs, the back key and the box dialog.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScriptedAdapter.h"
#include "adplatform/PlatformManager.h"
#include "adplatform/RemoteConfig.h"
#include "adplatform/UiHelpers.h"
#include "adplatform/VideoBox.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

using namespace Kestrel;
using ad_test::ScriptedAdapter;

namespace {

class Strategy : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::App app;
    engine::LogCapture log;
    // Borrowed: the manager owns the adapter once SetUp has moved it there, so this pointer is
    // valid while the manager keeps that adapter.
    ScriptedAdapter* adapter = nullptr;

    void SetUp() override {
        // The tests look for info lines in the captured log, so the level must let them through.
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::SettingsStore::Instance().Open(dir.Path());
        auto owned = std::make_unique<ScriptedAdapter>();
        adapter = owned.get();
        Manager()->adapter = std::move(owned);
        // The manager is a singleton that outlives a test, so its state from the test before has
        // to be cleared here.
        ad_test::ResetManager(*Manager());
    }
    PlatformManager* Manager() { return PlatformManager::Instance(); }
    // Rounds to the nearest whole frame: 0.5 s gives 30 steps and 1/60 s gives one. Without the
    // added 0.5 a product just below a whole number would lose a frame.
    void Frames(double seconds) {
        for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i)
            app.Step(1.0f / 60.0f);
    }
    // Runs the steps and reports how the run ended ("ok", "fail:MESSAGE" or "" while running).
    std::string Run(const std::string& strategy, double seconds = 1.0) {
        // Shared with both callbacks because a run can outlast this method: when a held video is
        // answered later, the callback still writes to a live string.
        auto outcome = std::make_shared<std::string>();
        Manager()->showAd(
            "test", PlatformManager::SplitStrategy(strategy), [outcome] { *outcome = "ok"; },
            [outcome](const std::string& msg) { *outcome = "fail:" + msg; });
        Frames(seconds);
        return *outcome;
    }
};

// One row of the grammar table: the strategy text, the codes the videos answer in order, the
// expected result of Run, and how often each kind of ad is asked for.
struct GrammarCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string strategy;
    std::vector<int> videoCodes;
    std::string outcome;
    int videos, customs, interstitials;
};

// Adds the parameter to the Strategy fixture, so a table row gets the same fresh adapter and reset
// manager as the plain tests.
class StrategyGrammar : public Strategy, public ::testing::WithParamInterface<GrammarCase> {};

TEST_P(StrategyGrammar, StepsRunInOrderAndOnlyVideosCanFail) {
    const GrammarCase& c = GetParam();
    adapter->video.codes.assign(c.videoCodes.begin(), c.videoCodes.end());
    EXPECT_EQ(Run(c.strategy), c.outcome);
    EXPECT_EQ(adapter->video.calls, c.videos);
    EXPECT_EQ(adapter->custom.calls, c.customs);
    EXPECT_EQ(adapter->inter.calls, c.interstitials);
}

// Code 0 is a success and the highest code of a run decides its message: {1, 2} ends in "video 2",
// and {2, 0} does too, because a later 0 does not lower it. Text that names no known step, such as
// the trailing description, is passed over and does not fail the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyGrammar,
    ::testing::Values(
        GrammarCase{"Empty", "", {}, "ok", 0, 0, 0}, GrammarCase{"OnlyCommas", ",,", {}, "ok", 0, 0, 0},
        GrammarCase{"DescriptionAtTheEnd", "customAd,rewardedAd,启动进入游戏广告", {0}, "ok", 1, 1, 0},
        GrammarCase{"StepsAreTrimmed", " rewardedAd ,\tinterstitialAd ", {0}, "ok", 1, 0, 1},
        GrammarCase{
            "CustomRunGroupedWithInterstitial", "customAd,customAd,interstitialAd", {}, "ok", 0, 2, 1},
        GrammarCase{"UnknownStepsAreSkipped", "rewardAd,Box,banner", {}, "ok", 0, 0, 0},
        GrammarCase{"NotCompletedFails", "rewardedAd", {1}, "fail:video 1", 1, 0, 0},
        GrammarCase{"HighestCodeCarriesItsMessage", "rewardedAd,rewardedAd", {1, 2}, "fail:video 2", 2, 0, 0},
        GrammarCase{
            "LaterSuccessDoesNotClearAFailure", "rewardedAd,rewardedAd", {2, 0}, "fail:video 2", 2, 0, 0},
        GrammarCase{"StepsAfterAFailureStillRun", "rewardedAd,customAd", {2}, "fail:video 2", 1, 1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Strategy, ACustomRunIsNotAwaitedAndAsksOneAdAfterAnother) {
    adapter->custom.hold = true;
    EXPECT_EQ(Run("customAd,customAd,interstitialAd"), "ok");  // ends while the custom ads still wait
    EXPECT_EQ(adapter->custom.calls, 1);                       // the second waits for the first
    EXPECT_EQ(adapter->inter.calls, 1);
    // Answers the first custom ad by hand, which frees the queue for the second one although the
    // run itself ended long ago.
    adapter->custom.held[0](0, "closed");
    Frames(0.5);
    EXPECT_EQ(adapter->custom.calls, 2);
    // Full width, a third of the height, at the centre, in whole pixels.
    EXPECT_EQ(adapter->lastCustomPosition, glm::vec3(360, 640, 0));
    // The centre at y = 640 goes with a height of 1280, and 1280 / 3 = 426.67 is cut to 426, not
    // rounded up to 427.
    EXPECT_EQ(adapter->lastCustomSize, glm::vec2(720, 426));
}

TEST_F(Strategy, AVideoThatNeverAnswersKeepsTheRunWaiting) {
    adapter->video.hold = true;
    // The empty result means neither callback has fired after 180 frames: a video holds up the
    // steps behind it, unlike the custom ads above.
    EXPECT_EQ(Run("rewardedAd,customAd", 3.0), "");
    EXPECT_EQ(adapter->custom.calls, 0);
    adapter->video.held[0](0, "done");
    Frames(0.2);
    EXPECT_EQ(adapter->custom.calls, 1);
}

// No frame is stepped here, so success must be reported inside showAd itself. That also makes it
// fine for the callback to capture a local by reference.
TEST_F(Strategy, NoStrategyForASceneEndsAtOnceWithSuccess) {
    bool ok = false;
    Manager()->showAd(
        "func_open", [&] { ok = true; }, nullptr);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(log.Contains("广告场景:func_open,没有配置广告策略"));
}

TEST_F(Strategy, ASceneLooksItsStrategyUpInTheBlock) {
    // The block maps a scene's name to its strategy text. The trailing description is logged with
    // the strategy but asks for no ad.
    RemoteConfig::Instance()->adConf["func_close"] = "interstitialAd,界面关闭广告";
    Manager()->showAd("func_close", nullptr, nullptr);
    EXPECT_EQ(adapter->inter.calls, 1);
    EXPECT_TRUE(log.Contains("广告场景:func_close,策略:interstitialAd,界面关闭广告"));
}

TEST_F(Strategy, TimedAdsFollowRunningTimeNotPausedTime) {
    Manager()->intervalDict = {{30, "customAd"}};
    Manager()->running = true;
    // One second past the mark, so that summing 1/60 s steps in floating point cannot decide
    // whether the ad at 60 has fired.
    Frames(61);
    EXPECT_EQ(adapter->custom.calls, 2);  // at 30 and 60
    Manager()->pause();
    // If paused time counted, the clock would reach 101 s here and the ad due at 90 would have
    // fired.
    Frames(40);
    EXPECT_EQ(adapter->custom.calls, 2);
    Manager()->resume();
    Frames(28);
    EXPECT_EQ(adapter->custom.calls, 2);  // 89 s of running time
    Frames(2);
    EXPECT_EQ(adapter->custom.calls, 3);
    EXPECT_TRUE(log.Contains("广告场景:30秒间隔广告,策略:customAd"));
}

// After 29 clicks the divisor 5 has matched at 5, 10, 15, 20 and 25, and 6 at 6, 12, 18 and 24,
// hence five custom ads and four interstitials.
TEST_F(Strategy, ClickAdsFireOnMultiplesOfTheirDivisor) {
    Manager()->clickDict = {{5, "customAd"}, {6, "interstitialAd"}};
    for (int i = 0; i < 29; ++i)
        Manager()->addClickTimes();
    EXPECT_EQ(adapter->custom.calls, 5);
    EXPECT_EQ(adapter->inter.calls, 4);
    Manager()->addClickTimes();  // the 30th fires both
    EXPECT_EQ(adapter->custom.calls, 6);
    EXPECT_EQ(adapter->inter.calls, 5);
    EXPECT_TRUE(log.Contains("点击次数:30"));
    EXPECT_EQ(Manager()->mScenesPlayed["5次点击广告"], 6);
}

TEST_F(Strategy, BrokenIntervalAndClickEntriesAreSkippedAlone) {
    std::string error;
    Json::Value block;
    ASSERT_EQ(
        RemoteConfig::ParseDocument("{'Interval': [[30, 'customAd'], ['x', 'customAd'], [0, 'customAd'], 7, "
                                    "['45', 'rewardedAd'], [60]], 'Click': 'five', 'CustomAdInterval': 'ten',"
                                    "'OpenBanner': 'yes'}",
                                    block, error),
        RemoteConfig::DocumentKind::Object);
    RemoteConfig::Instance()->adConf = block;
    Manager()->ReadStrategyConfig();
    // The text '45' is read as a number, so that entry stays beside the plain 30.
    EXPECT_EQ(Manager()->intervalDict,
              (std::map<int32_t, std::string>{{30, "customAd"}, {45, "rewardedAd"}}));
    EXPECT_TRUE(Manager()->clickDict.empty());
    EXPECT_EQ(Manager()->customAdInterval, 1);
    EXPECT_FALSE(Manager()->openBanner);
    // The three are ['x', 'customAd'], the bare 7 and [60]. The entry with 0 is a proper pair and
    // gets the "would never fire" message instead.
    EXPECT_EQ(log.Count("is not a pair of a number and a text"), 3u);
    EXPECT_TRUE(log.Contains("would never fire"));
    EXPECT_TRUE(log.Contains("\"Click\" is not a list"));
    EXPECT_TRUE(log.Contains("\"CustomAdInterval\" is not a whole number"));
}

// With a cool-down of 10 s, the request at 3.5 s has 6.5 s left, is refused with code 1 and names
// 7 seconds. The one at 10.5 s passes, which shows that a refusal does not restart the wait:
// counted from 3.5 s only 7 s would have gone by.
TEST_F(Strategy, TheCustomAdCoolDownRefusesWithTheSecondsLeft) {
    engine::WallClock::Manual clock(1'700'000'000.0);
    clock.Use();
    Manager()->customAdInterval = 10;
    std::vector<std::pair<int, std::string>> answers;
    auto record = [&](int code, const std::string& msg) { answers.emplace_back(code, msg); };
    Manager()->showCustomAd({0, 0, 0}, {1, 1}, record);
    clock.Advance(3.5);
    Manager()->showCustomAd({0, 0, 0}, {1, 1}, record);
    clock.Advance(7.0);
    Manager()->showCustomAd({0, 0, 0}, {1, 1}, record);
    // Done before the first ASSERT, which would leave the test at once and keep the manual clock
    // as the source for later tests.
    engine::WallClock::ResetSource();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].first, 0);
    EXPECT_EQ(answers[1], std::make_pair(1, std::string("广告冷却中,剩余冷却时间:7秒")));
    EXPECT_EQ(answers[2].first, 0);
    EXPECT_EQ(adapter->custom.calls, 2);
    // A refused request still counts as requested, but not as shown.
    EXPECT_EQ(Manager()->mAds.Of(AdKind::Custom).requested, 3);
    EXPECT_EQ(Manager()->mAds.Of(AdKind::Custom).shown, 2);
}

// The calls come at 0, 0.05 and 0.15 s. The second falls within 100 ms of the first and is
// dropped, the third is far enough away.
TEST_F(Strategy, VibrationIsThrottledToOneIn100Milliseconds) {
    engine::WallClock::Manual clock(1'700'000'000.0);
    clock.Use();
    Manager()->vibrateShort();
    clock.Advance(0.05);
    Manager()->vibrateShort();
    clock.Advance(0.1);
    Manager()->vibrateShort();
    engine::WallClock::ResetSource();
    EXPECT_EQ(adapter->vibrations, (std::vector<std::string>{"light", "light"}));
}

TEST_F(Strategy, TrackingStartsOnceAtTheConfiguredVideoCount) {
    // Goes on past the configured count, so that a start repeated at the fourth or fifth video
    // would show as a second log line.
    for (int i = 0; i < 5; ++i)
        Manager()->showVideo(nullptr);
    EXPECT_EQ(log.Count("当前用户来源不是UC"), 1u);  // the third video; the launch query has no click id
}

TEST_F(Strategy, TheBackKeyAsksThePlatformToQuitOnlyWhileRunning) {
    Manager()->PressBackKey();
    Frames(0.1);
    EXPECT_EQ(adapter->exits, 0);
    EXPECT_EQ(adapter->updates, 0);
    Manager()->running = true;
    // One exit after two presses: the press made before running was dropped, not kept for later.
    Manager()->PressBackKey();
    Frames(0.1);
    EXPECT_EQ(adapter->exits, 1);
    EXPECT_GT(adapter->updates, 0);
}

TEST_F(Strategy, APlayersVideoThatCannotComeIsToldWithTheToast) {
    // In order: no video can come, watched to the end, closed early. The player's callback gets
    // the code in all three cases, but the toast belongs to code 2 alone.
    adapter->video.codes = {2, 0, 1};
    std::vector<int> codes;
    auto record = [&](int code, const std::string&) { codes.push_back(code); };
    Manager()->showPlayerVideo(record);
    EXPECT_TRUE(log.Contains("ADTip: 暂时没有可播放的视频，请稍后再试"));
    const int32_t tips = Manager()->mTipsShown;
    Manager()->showPlayerVideo(record);
    Manager()->showPlayerVideo(record);
    EXPECT_EQ(Manager()->mTipsShown, tips) << "a video watched or closed early needs no toast";
    EXPECT_EQ(codes, (std::vector<int>{2, 0, 1}));
}

// The first two runs add a box each and the third takes an existing one. currentBox keeps counting
// past the size of the list, so it is 3 with two boxes.
TEST_F(Strategy, BoxesAreMadeOnceAndUsedInTurn) {
    Run("box", 0.2);
    Run("box", 0.2);
    ASSERT_EQ(Manager()->boxList.size(), 2u);
    VideoBox* first = Manager()->boxList[0];
    Run("box", 0.2);
    EXPECT_EQ(Manager()->boxList.size(), 2u);
    EXPECT_EQ(Manager()->currentBox, 3);
    EXPECT_EQ(Manager()->boxList[0], first);
    EXPECT_TRUE(log.Contains("当前屏幕方向是竖屏"));
}

TEST_F(Strategy, ABoxStepEndsAfterThePlayerTapsTheBoxFullAndWatchesTheVideo) {
    engine::UiSystem ui(app);
    auto outcome = std::make_shared<std::string>();
    Manager()->showAd(
        "test", {"box"}, [outcome] { *outcome = "ok"; },
        [outcome](const std::string& msg) { *outcome = msg; });
    Frames(0.3);
    VideoBox* box = nullptr;
    // The list also keeps boxes that are not showing, so the one on screen is found by its active
    // state.
    for (VideoBox* shown : Manager()->boxList)
        if (shown->gameObject()->ActiveSelf()) box = shown;
    ASSERT_NE(box, nullptr) << "the box dialog is on screen";
    ASSERT_NE(box->mBoxButton, nullptr) << "the box dialog comes from its template";
    ASSERT_NE(box->mGauge, nullptr);
    // Taps too slow to beat the drain never fill it.
    for (int i = 0; i < 6; ++i) {
        // Half a second between taps lets the gauge drain again, so six of them start no video and
        // the step stays open.
        EXPECT_TRUE(ui.Tap(box->mBoxButton->gameObject()).mTaken);
        Frames(0.5);
    }
    EXPECT_EQ(adapter->video.calls, 0);
    EXPECT_TRUE(outcome->empty());
    // Quick taps do, and the video ends the step whatever it reports.
    for (int i = 0; i < 14 && adapter->video.calls == 0; ++i) {
        ui.Tap(box->mBoxButton->gameObject());
        Frames(1.0 / 60.0);
    }
    EXPECT_EQ(adapter->video.calls, 1);
    EXPECT_GT(box->mGauge->FillAmount(), 0.0f) << "the gauge follows the taps";
    ASSERT_NE(box->animChicken, nullptr);
    EXPECT_EQ(box->animChicken->mBirths, box->mBirthTriggers) << "the animal hops at every tap";
    // Gives the run some frames to notice the video's end, close the dialog and report.
    Frames(0.3);
    EXPECT_EQ(*outcome, "ok");
    EXPECT_FALSE(box->gameObject()->ActiveSelf());
}

}  // namespace
