/*
 * Runs AdapterVivoApk against a simulated SDK and checks the answers its callers get, their timing
 * and thread, and the SDK calls it makes. The fixture steps the app in frames of 1/60 s and lets
 * the adapter check its time limits after each one, so waits are in game time. Simulator options
 * set load time, video length and failures; they normally go in before Init, because init already
 * starts a rewarded preload. Results collect in two lists, answers for the callbacks and shown for
 * ads that reached the screen, while Count searches the simulator's record of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adplatform/AdapterVivoApk.h"
#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace Kestrel;
using namespace engine;

namespace {

// Adds nothing to Component; it exists to have something that can start the adapter's coroutines.
class Host : public Component {};

struct Answer {
    int code;
    std::string message;
    std::string thread;
    // Compares code, message and thread together, so one comparison of the answers list checks the
    // number of answers, their order, their text and where they ran.
    bool operator==(const Answer&) const = default;
};

// The adapter on the desktop simulator, stepped frame by frame as the game steps it.
class VivoAdapterTest : public ::testing::Test {
protected:
    App app;
    SdkSimulator sim;
    // Holds a pointer to sim and is declared after it, so it is destroyed first.
    AdapterVivoApk adapter{&sim};
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
    std::vector<Answer> answers;
    std::vector<AdKind> shown;

    void SetUp() override {
        // Two rewarded and two native ids let a test see them rotate; the 3 s init wait is the
        // limit that the test of a silent init measures.
        PlatformConfig config;
        config.RewardedId = {"reward-A", "reward-B"};
        config.BannerId = {"banner-A"};
        config.InterstitialId = {"inter-A"};
        config.CustomId = {"native-A", "native-B"};
        config.AdAppId = "media-1";
        config.SdkInitWaitSeconds = 3.0;
        adapter.SetConfig(config);
        adapter.mOnShown = [this](AdKind kind) { shown.push_back(kind); };
        sim.Attach(app);
    }
    void TearDown() override {
        sim.Detach();
        Scene::Active().Clear();
    }
    // A misspelt option fails the test here instead of silently leaving the simulator on other
    // behaviour. The assertion leaves this helper only; the calling test goes on.
    void Options(const char* text) {
        std::vector<std::string> errors;
        sim.SetOptions(SdkSimOptions::Parse(text, errors));
        ASSERT_TRUE(errors.empty());
    }
    // Frames as the ad manager runs them: the adapter's limits are checked after each.
    void Seconds(double s) {
        // Rounds to whole frames, so 1.5 s is 90 steps. Stepping the app directly, as one test
        // does, skips the limit checks.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            app.Step(1.0f / 60.0f);
            adapter.checkLimits(Time::GameTime());
        }
    }
    // The thread name is read inside the callback, so it is the thread the adapter answered on.
    // The callback holds the fixture's pointer and must not be called after the test.
    AdResultCallback Collect() {
        return [this](int code, const std::string& message) {
            answers.push_back({code, message, SimWorker::CurrentThreadName()});
        };
    }
    // Enough for init to finish and the first preload to start under the default options. Tests
    // that look at the middle of init start the coroutine themselves.
    void Init() {
        host->StartCoroutine(adapter.init());
        Seconds(1.0);
    }
    // Counts since the last ClearCalls, the preload made by Init included unless it was cleared.
    size_t Count(std::string_view needle) const { return sim.CallsContaining(needle).size(); }
};

TEST_F(VivoAdapterTest, InitAgreesPrivacyThenStartsTheAdSdkWaitsAndPreloads) {
    // The level is global, so it is put back below for the tests that follow.
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::Info);
    LogCapture log;
    Init();
    const std::vector<std::string> expected = {
        "VIVO VivoUnionSDK SDK初始化成功", "VIVO 准备初始化广告SDK", "VIVO 准备生成广告SDK初始化参数",
        "VIVO 等待广告SDK初始化",          "VIVO 广告SDK初始化成功", "VIVO 创建激励视频广告 第1次加载"};
    // Index of the next message to find. It moves on only when that message turns up, so other
    // lines may lie between, but a missing or early message leaves it short of 6.
    size_t at = 0;
    for (const std::string& line : log.Lines())
        if (at < expected.size() && line.find(expected[at]) != std::string::npos) ++at;
    Log::SetLevel(level);
    EXPECT_EQ(at, expected.size()) << "missing or out of order: "
                                   << (at < expected.size() ? expected[at] : "");
    EXPECT_EQ(Count("setMediaId(\"media-1\")"), 1u);
    EXPECT_EQ(Count("setDebug(false)"), 1u);
    EXPECT_EQ(Count("new com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAd"), 1u);
}

TEST_F(VivoAdapterTest, AnInitThatNeverAnswersEndsAtTheLimitAndStillPreloads) {
    Options("init=never");
    LogCapture log;
    RoutineHandle handle = host->StartCoroutine(adapter.init());
    // The limit is 3 s: still waiting after 2.0 s, finished by 3.5 s.
    Seconds(2.0);
    EXPECT_TRUE(RoutineScheduler::Instance().IsRunning(handle));
    Seconds(1.5);
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(handle));
    EXPECT_EQ(Count("UnifiedVivoRewardVideoAd("), 1u);
}

TEST_F(VivoAdapterTest, RewardedVideoWatchedToTheEndAnswersZeroOnTheMainThreadOnce) {
    Options("video_s=15,load_ms=500");
    Init();
    adapter.showVideo(Collect());
    Seconds(14.0);
    EXPECT_TRUE(answers.empty());
    // Stops at the frame that brings the answer, so the next check sees the adapter before the
    // following preload, which takes 500 ms, can finish. The bound of 180 frames keeps a missing
    // answer from looping forever.
    for (int frame = 0; frame < 180 && answers.empty(); ++frame)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "视频观看完成,获得奖励", "main"}}));
    EXPECT_FALSE(adapter._isRewardedAdReady) << "the next preload has only just started";
    Seconds(1.0);
    EXPECT_TRUE(adapter._isRewardedAdReady);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(VivoAdapterTest, ClosingBeforeTheRewardAnswersOne) {
    // Makes the simulated player leave before the reward. That is code 1, distinct from code 2 for
    // an ad that could not load.
    Options("close_early=1");
    Init();
    adapter.showVideo(Collect());
    Seconds(16.0);
    EXPECT_EQ(answers, (std::vector<Answer>{{1, "观看完整视频才能获得奖励", "main"}}));
}

TEST_F(VivoAdapterTest, ThreeFailedLoadsAnswerOnceWithTheRetryLimitAndTheNextRequestCountsAgain) {
    Options("fill=0");
    Init();  // the preload fails three times and answers no one
    EXPECT_TRUE(answers.empty());
    // Drops the preload's three attempts, so the counts of 3 and then 6 belong to the two requests
    // alone. Reaching 6 shows that the retry count starts afresh.
    sim.ClearCalls();
    adapter.showVideo(Collect());
    Seconds(3.0);
    EXPECT_EQ(answers, (std::vector<Answer>{{2, "尝试次数过多,激励视频广告加载失败", "main"}}));
    EXPECT_EQ(Count("loadAd()"), 3u);
    adapter.showVideo(Collect());
    Seconds(3.0);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(Count("loadAd()"), 6u);
}

TEST_F(VivoAdapterTest, ARequestWhileThePreloadLoadsIsServedWhenItLoads) {
    Options("load_ms=2000,video_s=5");
    host->StartCoroutine(adapter.init());
    Seconds(0.6);  // init done, preload under way
    // About 0.6 s in, with a load of 2 s, nothing can be on screen one second later. The next 7 s
    // cover the rest of the load and the 5 s video.
    adapter.showVideo(Collect());
    Seconds(1.0);
    EXPECT_EQ(Count("showAd("), 0u);
    Seconds(7.0);
    EXPECT_EQ(Count("showAd("), 1u);
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "视频观看完成,获得奖励", "main"}}));
}

TEST_F(VivoAdapterTest, ARequestWhileAVideoPlaysIsServedByTheNextVideo) {
    Options("video_s=5,load_ms=500");
    Init();
    adapter.showVideo(Collect());
    Seconds(2.0);
    // Asked 2 s into a 5 s video. Four seconds later only the first has answered; the second still
    // needs its own 500 ms load and 5 s of play.
    adapter.showVideo(Collect());
    Seconds(4.0);
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "视频观看完成,获得奖励", "main"}}))
        << "the first plays on to its reward";
    Seconds(7.0);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back().code, 0);
    EXPECT_EQ(Count("showAd("), 2u);
}

TEST_F(VivoAdapterTest, UnitIdsAreTakenInTurn) {
    Init();
    for (int i = 0; i < 2; ++i) {
        adapter.showVideo(Collect());
        Seconds(17.0);
    }
    const std::vector<SdkSimCall> builders = sim.CallsContaining("AdParams$Builder(\"reward-");
    // Two videos take three ids: init preloads with A, the end of the first video with B, and the
    // end of the second wraps round to A.
    ASSERT_EQ(builders.size(), 3u);
    EXPECT_NE(builders[0].mText.find("reward-A"), std::string::npos);
    EXPECT_NE(builders[1].mText.find("reward-B"), std::string::npos);
    EXPECT_NE(builders[2].mText.find("reward-A"), std::string::npos);
}

TEST_F(VivoAdapterTest, ASecondBannerDestroysTheFirstOnTheUiThread) {
    Init();
    adapter.showBanner();
    Seconds(1.0);
    ASSERT_TRUE(adapter._bannerAd);
    EXPECT_EQ(Count("addContentView"), 1u);
    adapter.showBanner();
    Seconds(1.0);
    bool destroyedOnUi = false;
    // Both conditions must hold for the same call: a banner's destroy, made on the UI thread.
    // Other ads' destroy calls also match the search text.
    for (const SdkSimCall& call : sim.CallsContaining(".destroy()"))
        if (call.mText.find("UnifiedVivoBannerAd") != std::string::npos && call.mThread == "ui")
            destroyedOnUi = true;
    EXPECT_TRUE(destroyedOnUi);
    EXPECT_EQ(sim.CallsContaining("new com.vivo.mobilead.unified.banner.UnifiedVivoBannerAd").size(), 2u);
    EXPECT_EQ(sim.CallsContaining("setRefreshIntervalSeconds(30)").size(), 2u);
}

// The windows leave room for a banner only while one is on the screen.
TEST_F(VivoAdapterTest, ABannerCountsAsShowingFromItsViewUntilItIsHidden) {
    Init();
    EXPECT_FALSE(adapter.isBannerShowing());
    adapter.showBanner();
    Seconds(1.0);
    ASSERT_EQ(Count("addContentView"), 1u);
    EXPECT_TRUE(adapter.isBannerShowing());
    // The flag must drop at once, before any frame runs. The second check a second later makes
    // sure that finishing the removal does not raise it again.
    adapter.hideBanner();
    EXPECT_FALSE(adapter.isBannerShowing());
    Seconds(1.0);
    EXPECT_FALSE(adapter.isBannerShowing());
}

TEST_F(VivoAdapterTest, OverlappingInterstitialsAndReplacedNativeAdsEachGetOneAnswer) {
    Options("interstitial_s=3,native_s=4");
    Init();
    adapter.showInterstitialAd(Collect());
    adapter.showInterstitialAd(Collect());
    Seconds(5.0);
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "插屏广告关闭", "main"}, {0, "插屏广告关闭", "main"}}));
    answers.clear();

    adapter.showCustomAd({}, {}, Collect());
    Seconds(1.0);
    ASSERT_TRUE(adapter._nativeView);
    // The first native ad has been on screen for about a second, so replacing it counts as a close
    // and answers 0 from within this call. One replaced before it showed answers 1 instead.
    adapter.showCustomAd({}, {}, Collect());
    EXPECT_EQ(answers.size(), 1u) << "the replaced ad answers at once";
    Seconds(6.0);
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "原生广告关闭", "main"}, {0, "原生广告关闭", "main"}}));
    EXPECT_FALSE(adapter._nativeView);
}

TEST_F(VivoAdapterTest, FailedInterstitialAndNativeLoadsAnswerTwoWithoutRetry) {
    Init();
    // Set after Init, so the failures apply to the loads these two requests make.
    Options("fill=0");
    adapter.showInterstitialAd(Collect());
    adapter.showCustomAd({}, {}, Collect());
    Seconds(3.0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].code, 2);
    EXPECT_EQ(answers[1].code, 2);
    // Three seconds would leave time for a retry; a single call shows there was none.
    EXPECT_EQ(Count("loadVideoAd()"), 1u);
}

TEST_F(VivoAdapterTest, ExitQuitsOnlyWhenThePlayerConfirms) {
    // Cancel comes first, so the quit flag is seen to stay false before a confirmed exit sets it.
    Options("exit=cancel");
    adapter.exitGame();
    Seconds(2.0);
    EXPECT_FALSE(app.QuitRequested());
    Options("exit=confirm");
    adapter.exitGame();
    Seconds(2.0);
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(VivoAdapterTest, WithLoadsThatNeverAnswerEveryKindIsAnsweredTwoAtItsLimitAndNotLoadedAgain) {
    Options("load=never");
    Init();
    // Forgets the preload's load call but not the load itself, which is still pending. The video
    // request attaches to it, so the two loads counted later belong to the interstitial and the
    // native ad.
    sim.ClearCalls();
    adapter.showVideo(Collect());
    adapter.showInterstitialAd(Collect());
    adapter.showCustomAd({}, {}, Collect());
    // No answer at 29 s and all three by 30.5 s place the limit between those times.
    Seconds(29.0);
    EXPECT_TRUE(answers.empty());
    Seconds(1.5);
    ASSERT_EQ(answers.size(), 3u);
    for (const Answer& a : answers) {
        EXPECT_EQ(a.code, 2);
        EXPECT_EQ(a.thread, "main");
    }
    const size_t loads = Count("loadAd()") + Count("loadVideoAd()");
    EXPECT_EQ(loads, 2u) << "the video rides the preload under way";
    Seconds(40.0);
    EXPECT_EQ(Count("loadAd()") + Count("loadVideoAd()"), loads) << "no further load for an answered request";
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(VivoAdapterTest, AStrategyVideoAskedWhileAnotherWaitsOrPlaysIsAnsweredOneAtOnce) {
    Options("video_s=10,load_ms=500");
    Init();
    adapter.showVideoFor(Collect(), VideoOrigin::Player);
    EXPECT_TRUE(adapter.rewardedRefusal(VideoOrigin::Strategy).has_value());
    // Refused within the call, without waiting for a frame. The player's request is untouched and
    // answers 0 once its 10 s video has run.
    adapter.showVideoFor(Collect(), VideoOrigin::Strategy);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, 1);
    Seconds(12.0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].code, 0);
    EXPECT_FALSE(adapter.rewardedRefusal(VideoOrigin::Strategy).has_value()) << "nothing waits or plays now";
}

TEST_F(VivoAdapterTest, ThePlayersVideoTakesThePlaceOfAStrategyVideoStillLoading) {
    Options("load_ms=3000,video_s=5");
    host->StartCoroutine(adapter.init());
    Seconds(0.5);
    // Kept apart because the shared answers list does not say which request an entry belongs to.
    std::vector<int> strategy, player;
    adapter.showVideoFor([&](int code, const std::string&) { strategy.push_back(code); },
                         VideoOrigin::Strategy);
    Seconds(1.0);
    // About 1.5 s into a 3 s load. The player inherits that load, so one showAd serves the whole
    // test.
    adapter.showVideoFor([&](int code, const std::string&) { player.push_back(code); }, VideoOrigin::Player);
    EXPECT_EQ(strategy, std::vector<int>{1}) << "it gives way at once";
    Seconds(8.0);
    EXPECT_EQ(player, std::vector<int>{0}) << "the load under way serves the player";
    EXPECT_EQ(Count("showAd("), 1u);
}

TEST_F(VivoAdapterTest, APlayersVideoBehindOneOnScreenStartsWithinItsLimitPlusThatVideo) {
    Options("video_s=25,load_ms=500");
    Init();
    adapter.showVideo(Collect());
    Seconds(1.0);
    adapter.showVideo(Collect());  // waits 24 s behind the first, then loads
    Seconds(26.0);
    EXPECT_EQ(answers.size(), 1u);
    // The second video is answered roughly 50 s after it was asked for, far past the 30 s or so
    // that a stuck load is given, and must still end with 0.
    Seconds(26.0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].code, 0) << "the wait behind a video on screen does not count against the limit";
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(VivoAdapterTest, TheWaitingLineIsBoundedAndTheRequestBeyondItIsAnsweredOne) {
    Options("video_s=5");
    Init();
    for (int i = 0; i < 4; ++i)
        adapter.showVideo(Collect());  // one in progress, two waiting, one too many
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, 1);
    // Room for three videos of 5 s with the loads between them. The refused fourth request never
    // reaches showAd.
    Seconds(25.0);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(Count("showAd("), 3u);
}

TEST_F(VivoAdapterTest, AfterThreeFailedAnswersVideosAreNotOfferedUntilARetryLoads) {
    Options("fill=0");
    Init();
    for (int i = 0; i < 3; ++i) {
        // Checked before each request, so two failed answers must not yet withdraw the offer; the
        // third does.
        EXPECT_TRUE(adapter.rewardedVideoLikely()) << i;
        adapter.showVideo(Collect());
        Seconds(3.0);
    }
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(adapter.rewardedVideoLikely());
    sim.ClearCalls();
    // Nothing loads for 58 s, and by 61 s one preload has made its three attempts. The 60 s after
    // fill=1 then reach the next preload, whose success restores the offer.
    Seconds(58.0);
    EXPECT_EQ(Count("loadAd()"), 0u);
    Seconds(3.0);
    EXPECT_EQ(Count("loadAd()"), 3u) << "a preload with its retries every 60 s";
    Options("fill=1");
    Seconds(60.0);
    EXPECT_TRUE(adapter.rewardedVideoLikely()) << "a load succeeded";
    EXPECT_EQ(answers.size(), 3u) << "preloads answer no one";
}

TEST_F(VivoAdapterTest, ANativeAdReplacedBeforeItShowedIsNotCountedAsShown) {
    Options("load_ms=2000,native_s=3");
    Init();
    adapter.showCustomAd({}, {}, Collect());
    // Half a second into a 2 s load the first ad has shown nothing, so it answers 1 and adds no
    // entry to shown.
    Seconds(0.5);
    adapter.showCustomAd({}, {}, Collect());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, 1);
    Seconds(6.0);
    EXPECT_EQ(shown, (std::vector<AdKind>{AdKind::Custom}));
}

TEST_F(VivoAdapterTest, PrivacyPageAndShieldFileUrls) {
    PlatformConfig config;
    config.ProjectID = "K2107";
    config.PrivacyPageHost = "https://pkg.example";
    adapter.SetConfig(config);
    EXPECT_EQ(adapter.getPrivacyUrl(), "https://pkg.example/api/vivo_yszc.html?projectId=K2107");
    // Only the file name is checked, so the rest of the address may change without breaking this
    // test.
    EXPECT_TRUE(adapter.getCommonUrl().ends_with("VIVO区域屏蔽.json"));
}

}  // namespace
