/*
 * Drives the simulated ad SDK directly, without a game, and checks which callbacks arrive, in what
 * order and on which thread. Calls such as loadAd only schedule work; Pump, given the current game
 * time in seconds, delivers what has come due, so a test decides exactly when an answer may
 * arrive. Heard records the callbacks as "method@thread", and RewardAd and PumpUntil cover the
 * steps the tests share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/sim/SdkSimulator.h"

using namespace engine;

namespace {

constexpr const char* kReward = "com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAd";
constexpr const char* kInterstitial = "com.vivo.mobilead.unified.interstitial.UnifiedVivoInterstitialAd";

// A listener that writes down each callback with the thread it arrived on.
struct Heard {
    std::vector<std::string> calls;
    // The handler keeps a pointer to this object, so a Heard must stay where it is while callbacks
    // can still arrive. The tests read calls right after Pump without a lock, relying on the SDK
    // thread having finished its due work by then.
    JavaObject Listener(SdkSimulator& sim, const char* name) {
        return sim.MakeProxy(name, [this](std::string_view method, const JavaArgs&) {
            calls.push_back(std::string(method) + "@" + SimWorker::CurrentThreadName());
            return JavaValue{};
        });
    }
};

// Builds the ad the way an app does: parameters come from a builder, then go to the ad's
// constructor together with the listener.
JavaObject RewardAd(SdkSimulator& sim, JavaObject listener) {
    JavaObject builder =
        sim.NewObject("com.vivo.mobilead.unified.base.AdParams$Builder", {std::string("unit-a")});
    JavaObject params = JavaObj(sim.Call(builder, "build", {}));
    return sim.NewObject(kReward, {sim.Application(), params, listener});
}

void PumpUntil(SdkSimulator& sim, double from, double to) {
    // Adding 0.1 again and again gathers rounding errors, and without the small margin the last
    // step, at `to` itself, could be missed. Going in small steps lets work that was scheduled by
    // one Pump come due in a later one.
    for (double t = from; t <= to + 1e-9; t += 0.1)
        sim.Pump(t);
}

// A value that cannot be used adds one error and leaves its default: fill=2 is reported and fill
// stays 1.0. The fourth case has five bad items and five errors, one for each. The last shows that
// spaces and empty items are accepted without an error.
TEST(SdkSimOptions, ParsesKnownKeysAndReportsTheRest) {
    struct Case {
        const char* text;
        size_t errors;
        double fill, loadMs, videoS, closeEarly;
        SdkSimOptions::Answer init;
    } cases[] = {
        {"", 0, 1.0, 500, 15, 0.0, SdkSimOptions::Answer::Ok},
        {"fill=0.5,load_ms=800,video_s=15,close_early=0.2,init=never", 0, 0.5, 800, 15, 0.2,
         SdkSimOptions::Answer::Never},
        {"fill=2", 1, 1.0, 500, 15, 0.0, SdkSimOptions::Answer::Ok},
        {"fill=nan,load_ms=-1,init=maybe,colour=red,novalue", 5, 1.0, 500, 15, 0.0,
         SdkSimOptions::Answer::Ok},
        {" video_s = 3 , , init=fail", 0, 1.0, 500, 3, 0.0, SdkSimOptions::Answer::Fail},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const SdkSimOptions o = SdkSimOptions::Parse(c.text, errors);
        EXPECT_EQ(errors.size(), c.errors) << c.text;
        EXPECT_DOUBLE_EQ(o.fill, c.fill) << c.text;
        EXPECT_DOUBLE_EQ(o.load_ms, c.loadMs) << c.text;
        EXPECT_DOUBLE_EQ(o.video_s, c.videoS) << c.text;
        EXPECT_DOUBLE_EQ(o.close_early, c.closeEarly) << c.text;
        EXPECT_EQ(o.init, c.init) << c.text;
    }
}

// The load is asked for at 0 and takes 0.8 s, so 0.7 is too early and 0.8 is just in time. The
// video shown at 0.8 lasts 15 s and ends at 15.8, so at 15.7 there are still only the ready and
// show callbacks.
TEST(SdkSimulator, RewardedVideoLoadsPlaysAndRewardsOnTheSdkThreadInGameTime) {
    SdkSimOptions options;
    options.load_ms = 800;
    options.video_s = 15;
    SdkSimulator sim(options);
    Heard heard;
    JavaObject ad = RewardAd(sim, heard.Listener(sim, "UnifiedVivoRewardVideoAdListener"));
    sim.Call(ad, "loadAd", {});
    sim.Pump(0.7);
    EXPECT_TRUE(heard.calls.empty()) << "nothing answers before the load time";
    sim.Pump(0.8);
    ASSERT_EQ(heard.calls, std::vector<std::string>{"onAdReady@sdk"});

    sim.Call(ad, "showAd", {sim.Activity()});
    // Pumping the same moment again is enough to bring the ad on screen, since showing has no
    // delay of its own.
    sim.Pump(0.8);
    ASSERT_EQ(sim.ShownAds().size(), 1u);
    EXPECT_EQ(sim.ShownAds()[0].mKind, "rewarded video");
    sim.Pump(15.7);
    EXPECT_EQ(heard.calls.size(), 2u) << "the video is still playing";
    sim.Pump(15.8);
    // The reward comes before the close, and the whole order is checked.
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"onAdReady@sdk", "onAdShow@sdk", "onRewardVerify@sdk",
                                                     "onAdClose@sdk"}));
    EXPECT_TRUE(sim.ShownAds().empty());
}

TEST(SdkSimulator, TheUserClosingEarlyGetsNoRewardAndTheNaturalEndNeverFollows) {
    SdkSimulator sim;
    Heard heard;
    JavaObject ad = RewardAd(sim, heard.Listener(sim, "UnifiedVivoRewardVideoAdListener"));
    sim.Call(ad, "loadAd", {});
    sim.Pump(1.0);
    sim.Call(ad, "showAd", {sim.Activity()});
    sim.Pump(1.0);
    ASSERT_EQ(sim.ShownAds().size(), 1u);
    EXPECT_TRUE(sim.UserClose(sim.ShownAds()[0].mAdId));
    // With the default 15-second video the natural end would come at about 16, so pumping to 30
    // goes well past it and would reveal a second close or a late reward.
    PumpUntil(sim, 1.0, 30.0);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"onAdReady@sdk", "onAdShow@sdk", "onAdClose@sdk"}));
}

// The objects form a ring: the ad holds its listener, the listener's handler holds `held`, and
// `held` holds the ad. Reference counting alone never frees such a ring, so the simulator has to
// break it when it ends, even with an ad on screen.
TEST(SdkSimulator, AnAdOnScreenWhoseListenerHoldsItIsFreedWithTheSimulator) {
    // Weak pointers, so that watching the two objects does not keep them alive.
    std::weak_ptr<JavaObjectImpl> ad, listener;
    {
        SdkSimulator sim;
        // As the ad adapter's listeners do: the handler keeps the ad it listens to.
        auto held = std::make_shared<JavaObject>();
        JavaObject proxy = sim.MakeProxy("UnifiedVivoInterstitialAdListener",
                                         [held](std::string_view, const JavaArgs&) { return JavaValue{}; });
        JavaObject builder =
            sim.NewObject("com.vivo.mobilead.unified.base.AdParams$Builder", {std::string("unit-a")});
        JavaObject params = JavaObj(sim.Call(builder, "build", {}));
        *held = sim.NewObject(kInterstitial, {sim.Activity(), params, proxy});
        sim.Call(*held, "loadVideoAd", {});
        sim.Pump(1.0);
        sim.Call(*held, "showVideoAd", {sim.Activity()});
        sim.Pump(1.0);
        ASSERT_EQ(sim.ShownAds().size(), 1u) << "on screen, its close still to come, when the simulator ends";
        // Taken while both objects still exist; the checks after the block see whether they are
        // gone.
        ad = held->Shared();
        listener = proxy.Shared();
    }
    EXPECT_TRUE(ad.expired());
    EXPECT_TRUE(listener.expired());
}

TEST(SdkSimulator, LoadOutcomesFollowTheOptions) {
    struct Case {
        const char* options;
        std::vector<std::string> heard;
    } cases[] = {
        {"fill=0", {"onAdFailed@sdk"}},
        {"load=fail", {"onAdFailed@sdk"}},
        {"load=never", {}},
        {"fill=1", {"onAdReady@sdk"}},
    };
    // Each case gets a simulator of its own. Five seconds are ten times the default load time of
    // 500 ms, so an empty record for load=never means that no answer came, not that it was still
    // due.
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        SdkSimulator sim(SdkSimOptions::Parse(c.options, errors));
        Heard heard;
        JavaObject ad = RewardAd(sim, heard.Listener(sim, "L"));
        sim.Call(ad, "loadAd", {});
        PumpUntil(sim, 0.0, 5.0);
        EXPECT_EQ(heard.calls, c.heard) << c.options;
    }
}

TEST(SdkSimulator, UiBodiesRunOnTheUiThreadAndInitFollowsItsOption) {
    std::vector<std::string> errors;
    SdkSimulator sim(SdkSimOptions::Parse("init=fail,init_ms=300", errors));
    std::vector<std::string> ran;
    JavaObject runnable = sim.MakeProxy("java.lang.Runnable", [&](std::string_view method, const JavaArgs&) {
        ran.push_back(std::string(method) + "@" + SimWorker::CurrentThreadName());
        return JavaValue{};
    });
    JavaObject activity = JavaObj(sim.GetStatic(kAndroidPlayerClass, "currentActivity"));
    ASSERT_TRUE(activity);
    sim.Call(activity, "runOnUiThread", {runnable});
    EXPECT_TRUE(ran.empty()) << "posted, not run inline";
    // No time has to pass: a posted body runs at the next Pump, even at 0.
    sim.Pump(0.0);
    EXPECT_EQ(ran, std::vector<std::string>{"run@ui"});

    Heard heard;
    JavaObject manager =
        JavaObj(sim.CallStatic("com.vivo.mobilead.manager.VivoAdManager", "getInstance", {}));
    // Asking twice must give the same manager object, as for a singleton.
    EXPECT_EQ(manager, JavaObj(sim.CallStatic("com.vivo.mobilead.manager.VivoAdManager", "getInstance", {})));
    sim.Call(manager, "init", {sim.Application(), JavaObject{}, heard.Listener(sim, "VInitCallback")});
    // Exactly the 300 ms set by init_ms, so the answer is due at this Pump.
    sim.Pump(0.3);
    EXPECT_EQ(heard.calls, std::vector<std::string>{"failed@sdk"});
}

// Chance decides whether an ad loads and whether it is closed early, and the fixed seed makes
// those choices repeatable. Each round has 20 seconds to itself: the ad is shown at second 1, a
// full video ends by about 16 and pumping stops at 19, so no round runs into the next.
TEST(SdkSimulator, TheSameOptionsGiveTheSameRecord) {
    auto run = [] {
        std::vector<std::string> errors;
        SdkSimulator sim(SdkSimOptions::Parse("fill=0.5,close_early=0.5,seed=7", errors));
        Heard heard;
        for (int i = 0; i < 20; ++i) {
            JavaObject ad = RewardAd(sim, heard.Listener(sim, "L"));
            sim.Call(ad, "loadAd", {});
            sim.Pump(i * 20.0 + 1.0);
            sim.Call(ad, "showAd", {sim.Activity()});
            PumpUntil(sim, i * 20.0 + 1.0, i * 20.0 + 19.0);
        }
        return heard.calls;
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(first, run());
    // Equal records would prove little if chance had never played a part, so the run must hold at
    // least one failed load and one reward.
    EXPECT_NE(std::count(first.begin(), first.end(), "onAdFailed@sdk"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "onRewardVerify@sdk"), 0);
}

TEST(SdkSimulator, RecordsEveryCallWithItsThreadAndUnknownCallsAnswerNull) {
    SdkSimulator sim;
    // An unknown class gives a null object, yet the attempt is recorded and becomes calls[0].
    EXPECT_FALSE(sim.NewObject("com.example.Nothing", {}));
    JavaObject params =
        sim.NewObject("android.widget.RelativeLayout$LayoutParams", {int32_t{-1}, int32_t{-2}});
    // Reading the static field adds no record of its own, so the total stays at three. In Android
    // ALIGN_PARENT_BOTTOM is 12, the number expected in the text below.
    sim.Call(params, "addRule", {sim.GetStatic("android.widget.RelativeLayout", "ALIGN_PARENT_BOTTOM")});
    const std::vector<SdkSimCall> calls = sim.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].mText, "new android.widget.RelativeLayout$LayoutParams(-1, -2)");
    EXPECT_EQ(calls[2].mText.find("addRule(12)") != std::string::npos, true) << calls[2].mText;
    // The call was made straight from the test, not from a posted body or a callback, so it
    // carries the main thread's name.
    EXPECT_EQ(calls[2].mThread, "main");
}

}  // namespace
