/*
 * Exercises the game's global data object on the economy fixture: id counters, look-ups with
 * fallbacks, the touch speed, and ad calls that pay rewards or restart the ad triggers. Ad results
 * come from the adapter held by PlatformManager; tests replace it with a scripted one that answers
 * inside the call, so a payout can be checked on the next line. Effects are read from the model,
 * the store, the captured log and a listener for the reward event. Tests that watch the triggers
 * enable and create AdTriggerMgr first and give its counters nonzero values, so that a reset
 * shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EconomyFixture.h"
#include "adplatform/PlatformManager.h"
#include "adplatform/RemoteConfig.h"
#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/store/SettingsStore.h"
#include "framework/events/EventManager.h"

using namespace Kestrel;
using economy_test::EconomyFixture;

namespace {

// A platform whose rewarded videos end with a given code, `repeats` times per request.
class ScriptedAdapter : public AdapterBase {
public:
    ScriptedAdapter(int code, int repeats) : mCode(code), mRepeats(repeats) {}
    void showVideo(AdResultCallback callback) override {
        ++videos;
        // The callback runs before showVideo returns, so with two repeats the second completion
        // arrives while the request is still on the stack.
        for (int i = 0; i < mRepeats; ++i)
            if (callback) callback(mCode, "scripted");
    }
    void showInterstitialAd(AdResultCallback callback) override {
        // One answer per request here; the repeat count applies to videos alone.
        ++interstitials;
        if (callback) callback(mCode, "scripted");
    }
    bool rewardedVideoLikely() override { return likely; }
    int videos = 0;
    int interstitials = 0;
    bool likely = true;

private:
    int mCode;
    int mRepeats;
};

// Collects reward events for as long as it lives. It is registered by its own address, so it must
// stay where it was built, and the destructor has to take that address out again before it
// dangles.
struct RewardEvents {
    std::vector<CommonAdType> rewards;
    void On(const LGRVRewardUser& e) { rewards.push_back(e.mRewardType); }
    RewardEvents() { EventManager::AddListener<LGRVRewardUser>(this, &RewardEvents::On); }
    ~RewardEvents() { EventManager::RemoveListener<LGRVRewardUser>(this, &RewardEvents::On); }
};

class DataMgrTest : public EconomyFixture {
protected:
    DataMgr* Data() { return DataMgr::Instance(); }
    // Hands the adapter to PlatformManager, which owns it from then on. The returned pointer is
    // for reading counters and flipping `likely`, and it dangles once another adapter is
    // installed.
    ScriptedAdapter* UseAdapter(int code, int repeats = 1) {
        auto adapter = std::make_unique<ScriptedAdapter>(code, repeats);
        ScriptedAdapter* raw = adapter.get();
        PlatformManager::Instance()->adapter = std::move(adapter);
        return raw;
    }
};

TEST_F(DataMgrTest, ItemIdsCountUpAcrossTheGameAndSurviveInTheStore) {
    EXPECT_EQ(Data()->NewItemID(), 1);
    EXPECT_EQ(Data()->NewItemID(), 2);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Global_MaxItemID", 0), 2);
    // The largest int32 has no successor, so the next id starts over at 1, the same first id a new
    // store gives.
    Data()->mKeyMaxItemID->SetVal(2147483647);
    EXPECT_EQ(Data()->NewItemID(), 1);  // explicit wrap, never a negative id
    EXPECT_TRUE(log.Contains("NewItemID ran out of ids"));
}

TEST_F(DataMgrTest, DynamicIdsWrapToZeroAfterTheLastPositive) {
    // The counter is static and outlives a single test, so each part sets its own starting value.
    DataMgr::_mDynamicID = 0;
    EXPECT_EQ(DataMgr::NewDynamicID(), 0);
    EXPECT_EQ(DataMgr::NewDynamicID(), 1);
    // The value before the step is what gets returned: 2147483646 is handed out and the counter
    // goes to 0. Counting therefore never reaches 2147483647 by itself.
    DataMgr::_mDynamicID = 2147483646;
    EXPECT_EQ(DataMgr::NewDynamicID(), 2147483646);
    EXPECT_EQ(DataMgr::NewDynamicID(), 0);
    DataMgr::_mDynamicID = 2147483647;  // set from outside: still no overflow
    EXPECT_EQ(DataMgr::NewDynamicID(), 2147483647);
    EXPECT_EQ(DataMgr::NewDynamicID(), 0);
}

TEST_F(DataMgrTest, SettingsLookUps) {
    Data()->mCommonAd2CountDict[CommonAdType::CommonAD_Spin] = 3;
    EXPECT_EQ(Data()->CommonAD2LimitCount(CommonAdType::CommonAD_Spin), 3);
    // Income has no entry in the dictionary, so this is the fallback limit.
    EXPECT_EQ(Data()->CommonAD2LimitCount(CommonAdType::CommonAD_Income), 10);
    EXPECT_FLOAT_EQ(Data()->GetSpace(U'.'), 1);
    EXPECT_FLOAT_EQ(Data()->GetSpace(U'i'), 1);
    EXPECT_FLOAT_EQ(Data()->GetSpace(U'1'), 2.75f);
    EXPECT_FLOAT_EQ(Data()->GetSpace(U'W'), 3);
    // A char32_t literal holds the whole character as one code point, and it gets the same width
    // as the wide Latin letter.
    EXPECT_FLOAT_EQ(Data()->GetSpace(U'钱'), 3);
    EXPECT_TRUE(Data()->IsRewardADReady());
    EXPECT_EQ(Data()->mKeyAdRewardCount->Val(), 0);
    EXPECT_EQ(Data()->mKeyAdInterCount->Val(), 0);
}

TEST_F(DataMgrTest, TouchSpeedStaysAtOneWithoutTaps) {
    for (int i = 0; i < 30; ++i)
        Data()->LogicUpdate();
    EXPECT_FLOAT_EQ(Data()->mTouchSpeed, 1);
    Data()->AddTouchAcc();
    Data()->LogicUpdate();
    EXPECT_GT(Data()->mTouchSpeed, 1);
    // One tap's speed-up has to fade within 600 updates and settle on 1 again, not below it.
    for (int i = 0; i < 600; ++i)
        Data()->LogicUpdate();
    EXPECT_FLOAT_EQ(Data()->mTouchSpeed, 1);
}

TEST_F(DataMgrTest, AWatchedVideoPaysOnceAndRestartsTheAdTriggers) {
    AdTriggerMgr::IsEnabled = true;
    AdTriggerMgr::Create();
    AdTriggerMgr::Instance()->mClickCount = 7;
    AdTriggerMgr::Instance()->mCurShowAdTime = 50;
    // Must exist before the ad is shown, because the event is sent during the call.
    RewardEvents events;
    int paid = 0;
    // The editor adapter answers at once with success.
    Data()->ShowRewardAD(CommonAdType::CommonAD_Merge, [&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(events.rewards, (std::vector<CommonAdType>{CommonAdType::CommonAD_Merge}));
    EXPECT_EQ(AdTriggerMgr::Instance()->mClickCount, 0);
    EXPECT_EQ(AdTriggerMgr::Instance()->mCurShowAdTime, 0);
    EXPECT_TRUE(log.Contains("commonAdType:CommonAD_Merge"));
    EXPECT_TRUE(log.Contains("编辑器环境只打印log,显示video"));
    // A platform that reports the same completion twice still pays once.
    UseAdapter(0, 2);
    Data()->ShowRewardAD(CommonAdType::CommonAD_Size, [&] { ++paid; });
    // One payment from before plus one now; paying for both completions would make it 3.
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(events.rewards.size(), 2u);
    // Two requests gave three completions, and the counter stands at two.
    EXPECT_EQ(PlatformManager::Instance()->videoCount, 2);
}

TEST_F(DataMgrTest, AVideoNotWatchedToTheEndPaysNothing) {
    RewardEvents events;
    int paid = 0;
    // Each code gets a new adapter whose counter starts at 0. Seeing exactly one video proves the
    // request went out, so the missing payment is due to the result code.
    for (int code : {1, 2}) {
        ScriptedAdapter* adapter = UseAdapter(code);
        Data()->ShowRewardAD(CommonAdType::CommonAD_Income, [&] { ++paid; });
        EXPECT_EQ(adapter->videos, 1);
    }
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(events.rewards.empty());
}

TEST_F(DataMgrTest, VideosAreOfferedOnlyWhileThePlatformCanBringThem) {
    // No video is shown here, so the code plays no part; the answer follows `likely` on every call
    // and is not remembered.
    ScriptedAdapter* adapter = UseAdapter(2);
    EXPECT_TRUE(Data()->IsRewardADReady());
    adapter->likely = false;  // its videos kept failing to load
    EXPECT_FALSE(Data()->IsRewardADReady());
    adapter->likely = true;
    EXPECT_TRUE(Data()->IsRewardADReady());
}

TEST_F(DataMgrTest, OwnedAdRemovalPaysAtOnceWithoutAVideo) {
    NoAdMgr::Instance()->mNoAd->SetVal(true);
    // This adapter would report success, so `paid` alone could not tell the two ways apart. The
    // zero video count and the absent reward event do.
    ScriptedAdapter* adapter = UseAdapter(0);
    RewardEvents events;
    int paid = 0;
    Data()->ShowRewardAD(CommonAdType::CommonAD_Income, [&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(adapter->videos, 0);
    EXPECT_TRUE(events.rewards.empty());
}

TEST_F(DataMgrTest, InterstitialsGoToThePlatformAndRestartTheTriggers) {
    AdTriggerMgr::IsEnabled = true;
    AdTriggerMgr::Create();
    AdTriggerMgr::Instance()->mClickCount = 3;
    // The game's interstitial scene runs what the configuration's block says for it.
    RemoteConfig::Instance()->adConf["interstitial"] = "interstitialAd,插屏";
    ScriptedAdapter* adapter = UseAdapter(2);
    Data()->ShowIntertitialAd();
    EXPECT_EQ(adapter->interstitials, 1);
    // Code 2 alone does not clear the count when a strategy asks, as the last test shows, so this
    // restart belongs to the data manager's own request.
    EXPECT_EQ(AdTriggerMgr::Instance()->mClickCount, 0);
    EXPECT_TRUE(log.Contains("DataMgr  ShowInterstitialAD "));
}

TEST_F(DataMgrTest, BannerFollowsTheConfigurationUnlessForced) {
    Data()->ShowBannerAD();
    // The log keeps growing, so the absence has to be checked before the banner is opened.
    EXPECT_FALSE(log.Contains("显示banner"));  // banners are not open without a configuration
    PlatformManager::Instance()->openBanner = true;
    Data()->ShowBannerAD();
    EXPECT_TRUE(log.Contains("显示banner"));
    Data()->HideBannerAD();
    EXPECT_TRUE(log.Contains("隐藏baner"));
}

TEST_F(DataMgrTest, SavingFlushesTheStoreToDisk) {
    // Gives the store a change to write, so that the empty pending count means something.
    Data()->NewItemID();
    Data()->SaveData();
    EXPECT_EQ(engine::SettingsStore::Instance().PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("DataMgr SaveData"));
}

}  // namespace

TEST_F(DataMgrTest, EveryInterstitialThatEndsRestartsTheAdTriggersAlsoOnesTheStrategyRuns) {
    AdTriggerMgr::IsEnabled = true;
    AdTriggerMgr::Create();
    struct Case {
        int code;
        bool restarts;
    };
    // Only code 0 restarts the triggers on this path; after 1 and 2 the count stays at 7.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        ScriptedAdapter* adapter = UseAdapter(c.code);
        // Set again in each round, since the round with code 0 leaves both at zero.
        AdTriggerMgr::Instance()->mClickCount = 7;
        AdTriggerMgr::Instance()->mCurShowAdTime = 50;
        // Without this the first round's line would still be found in the rounds that expect none.
        log.Clear();
        // A strategy step, not the data manager, asks for this one.
        PlatformManager::Instance()->showAd("test_scene", {"interstitialAd"}, nullptr, nullptr);
        PassTime(0.5);  // the strategy's steps run as a routine
        EXPECT_EQ(adapter->interstitials, 1) << "code " << c.code;
        EXPECT_EQ(log.Contains("AdTriggerMgr LGInterShown"), c.restarts) << "code " << c.code;
        EXPECT_EQ(AdTriggerMgr::Instance()->mClickCount, c.restarts ? 0 : 7) << "code " << c.code;
    }
}
