/*
 * Checks ad removal, permanent and temporary, and the daily limit on free rewards that comes with
 * it. Uses are counted per place under settings keys that contain the local date, so a new day
 * starts at zero simply by using a new key. A list of those keys is stored too, which lets
 * ClearNoUsedData find and delete the counters of other days. The fixture swaps in an adapter that
 * remembers the banner state, and a restart is played by reopening the store and creating the
 * manager again.
 */
#include <gtest/gtest.h>

#include "adplatform/PlatformManager.h"
#include "economy/data/DataMgr.h"
#include "economy/noad/LocalDate.h"
#include "economy/noad/NoAdMgr.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

constexpr CommonAdType kIncome = CommonAdType::CommonAD_Income;
constexpr int64_t kDay = 86400;

// The editor adapter, remembering whether the banner was last asked to show.
struct BannerAdapter : AdapterBase {
    bool shown = false;
    void showBanner() override { shown = true; }
    void hideBanner() override { shown = false; }
};

class NoAdMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        TimeTest::SetUp();
        auto adapter = std::make_unique<BannerAdapter>();
        // The raw pointer is taken before the move, since PlatformManager owns the adapter from
        // then on. It stays valid only while that adapter is installed.
        banner = adapter.get();
        PlatformManager::Instance()->adapter = std::move(adapter);
        PlatformManager::Instance()->openBanner = true;
        DataMgr::Instance()->mIsShowBanner = true;
        // Created last, because the manager decides during creation whether to show the banner and
        // needs the adapter and both flags by then.
        NoAdMgr::Create();
    }
    NoAdMgr* noAd() { return NoAdMgr::Instance(); }
    // Grants the free reward of a place the way the ad buttons do; false when today's limit is hit.
    bool UseFreeReward(CommonAdType type) {
        if (noAd()->IsLimiteForMax(type, DataMgr::Instance()->CommonAD2LimitCount(type))) return false;
        noAd()->IncLimitCount(type, 1);
        return true;
    }
    bool Stored(const std::string& key) { return engine::SettingsStore::Instance().HasKey(key); }
    // Must match the key the manager writes, for example NoAdLimit_CommonAD_Merge_2024_03_10. The
    // date is read at each call, so the result changes when the clock passes midnight.
    std::string LimitKey(CommonAdType type) { return "NoAdLimit_" + EnumToString(type) + "_" + TodayText(); }

    BannerAdapter* banner = nullptr;
};

}  // namespace

TEST_F(NoAdMgrTest, LocalDatesAreWrittenYearMonthDay) {
    struct Case {
        int64_t seconds;  // game-clock seconds since 0001-01-01
        const char* text;
    };
    // The days from 0001-01-01 to 1970-01-01 number 719162, and 719162 × 86400 gives this value.
    const int64_t unixEpoch = 62135596800;
    // The cases cover the first day, both sides of a year's end, a time at noon whose hours must
    // be dropped, and the leap day of 2000.
    for (const Case c :
         {Case{0, "0001_01_01"}, Case{unixEpoch, "1970_01_01"}, Case{unixEpoch - 1, "1969_12_31"},
          Case{unixEpoch + 1710072000, "2024_03_10"}, Case{unixEpoch + 951782400, "2000_02_29"}}) {
        EXPECT_EQ(LocalDateText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(NoAdMgrTest, WithoutAdRemovalThereIsNoDailyLimit) {
    // Thirty uses go well past the limit of ten, and none is counted, because the limit belongs to
    // ad removal.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(UseFreeReward(kIncome));
    EXPECT_EQ(noAd()->QueryUsedCount(kIncome), 0);
    EXPECT_TRUE(noAd()->mKeys->Val().empty());
}

TEST_F(NoAdMgrTest, WithAdRemovalTheEleventhUseOfADayIsRefusedAndTheNextDayStartsAtZero) {
    noAd()->NoAd();
    MoveClockBeforeLocalMidnight(60);
    // Kept now, while the clock still stands on the old day; later calls to LimitKey give the new
    // one.
    const std::string yesterdayKey = LimitKey(kIncome);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(UseFreeReward(kIncome)) << i;
    EXPECT_FALSE(UseFreeReward(kIncome));
    EXPECT_EQ(noAd()->QueryUsedCount(kIncome), 10);
    EXPECT_TRUE(UseFreeReward(CommonAdType::CommonAD_Size));  // each place counts on its own
    clock.Advance(59);
    EXPECT_FALSE(UseFreeReward(kIncome));  // one second before midnight it is still the same day

    // 59 + 2 = 61 seconds from a start 60 before midnight, so it is now one second into the new
    // day.
    clock.Advance(2);
    EXPECT_NE(LimitKey(kIncome), yesterdayKey);
    EXPECT_EQ(noAd()->QueryUsedCount(kIncome), 0);
    EXPECT_TRUE(UseFreeReward(kIncome));
    EXPECT_EQ(noAd()->QueryUsedCount(kIncome), 1);

    // Losing focus drops the counters of other days and keeps today's.
    noAd()->ClearNoUsedData();
    EXPECT_FALSE(Stored(yesterdayKey));
    EXPECT_TRUE(Stored(LimitKey(kIncome)));
    // Three keys were listed: two places used yesterday and one today. Only today's may remain.
    EXPECT_EQ(noAd()->mKeys->Val(), (std::vector<std::string>{LimitKey(kIncome)}));
    EXPECT_TRUE(log.Contains("ClearNoUsedData key:" + yesterdayKey));
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("NoAdLimit_Keys", ""), LimitKey(kIncome));
}

TEST_F(NoAdMgrTest, APlaceWithItsOwnLimitUsesIt) {
    // An entry for the place replaces the general ten, so the third use is already refused.
    DataMgr::Instance()->mCommonAd2CountDict[CommonAdType::CommonAD_Offline] = 2;
    noAd()->NoAd();
    EXPECT_TRUE(UseFreeReward(CommonAdType::CommonAD_Offline));
    EXPECT_TRUE(UseFreeReward(CommonAdType::CommonAD_Offline));
    EXPECT_FALSE(UseFreeReward(CommonAdType::CommonAD_Offline));
    DataMgr::Instance()->mCommonAd2CountDict.clear();
}

TEST_F(NoAdMgrTest, TodaysCountsSurviveARestart) {
    noAd()->NoAd();
    for (int i = 0; i < 4; ++i)
        UseFreeReward(kIncome);
    ReopenStore();
    NoAdMgr::Create();
    // Both the removal and the count of 4 must come from the store, as must the key list, or later
    // cleaning would miss this counter.
    EXPECT_TRUE(noAd()->IsNoAdForever());
    EXPECT_EQ(noAd()->QueryUsedCount(kIncome), 4);
    EXPECT_EQ(noAd()->mKeys->Val(), (std::vector<std::string>{LimitKey(kIncome)}));
}

TEST_F(NoAdMgrTest, MoreThanTwentyCountersEmptyTheCacheAndTheStoredCountsAreReadBack) {
    noAd()->NoAd();
    std::vector<CommonAdType> places;
    for (const auto& [type, name] : EnumNames<CommonAdType>::kEntries)
        places.push_back(type);
    ASSERT_GT(places.size(), 22u);
    // Each place gets a different count, from 1 to 22, so a value read back under the wrong key
    // would show.
    for (size_t i = 0; i < 22; ++i)
        noAd()->IncLimitCount(places[i], int32_t(i + 1));
    EXPECT_LE(noAd()->mLimits.size(), NoAdMgr::kMaxCachedLimits + 1);
    // Counters dropped from the cache are loaded again from the settings. The key list is separate
    // from the cache and still holds all 22.
    for (size_t i = 0; i < 22; ++i)
        EXPECT_EQ(noAd()->QueryUsedCount(places[i]), int32_t(i + 1)) << EnumToString(places[i]);
    EXPECT_EQ(noAd()->mKeys->Val().size(), 22u);
    // Loading a counter again must not report its settings key as a duplicate.
    EXPECT_FALSE(log.Contains("CfgKey has existed"));
}

TEST_F(NoAdMgrTest, TemporaryRemovalIsExtendedFromItsEndWhileItRuns) {
    Recorder<LGEventNoAdChange> changes;
    Recorder<LGEventGameSave> saves;
    EXPECT_FALSE(noAd()->IsNoAd());
    EXPECT_DOUBLE_EQ(noAd()->LeftTimeOfNoAd(), 0.0);
    noAd()->IncNoAdForSecs(7 * kDay);
    clock.Advance(5 * kDay);
    noAd()->IncNoAdForSecs(7 * kDay);  // 2 days were left
    // The 2 days left are kept and 7 are added, giving 9.
    EXPECT_DOUBLE_EQ(noAd()->LeftTimeOfNoAd(), double(9 * kDay));
    EXPECT_TRUE(noAd()->IsNoAd());
    EXPECT_FALSE(noAd()->IsNoAdForever());
    ASSERT_EQ(changes.Count(), 2u);
    EXPECT_TRUE(changes.seen[1].mIsNoAd);
    EXPECT_EQ(saves.Count(), 2u);

    // Lands exactly on the end, which already counts as over.
    clock.Advance(double(9 * kDay));
    EXPECT_FALSE(noAd()->IsNoAd());
    EXPECT_DOUBLE_EQ(noAd()->LeftTimeOfNoAd(), 0.0);
    noAd()->IncNoAdForSecs(kDay);  // an ended removal starts again from now
    EXPECT_DOUBLE_EQ(noAd()->LeftTimeOfNoAd(), double(kDay));
    // A negative length is ignored: the time left does not shrink and no fourth change event is
    // raised.
    noAd()->IncNoAdForSecs(-kDay);
    EXPECT_DOUBLE_EQ(noAd()->LeftTimeOfNoAd(), double(kDay));
    EXPECT_EQ(changes.Count(), 3u);
}

TEST_F(NoAdMgrTest, PermanentRemovalHidesTheBannerAtOnceTemporaryOnlyFromTheNextLaunch) {
    EXPECT_TRUE(noAd()->mIsShowBanner());
    EXPECT_TRUE(banner->shown);

    noAd()->IncNoAdForSecs(kDay);
    // The answer changes at once, but the adapter is not told to hide a banner that is already up.
    EXPECT_FALSE(noAd()->mIsShowBanner());
    EXPECT_TRUE(banner->shown);
    ReopenStore();  // the next launch
    NoAdMgr::Create();
    EXPECT_FALSE(banner->shown);

    ReopenStore();
    // Wipes the saved temporary removal, so the next manager starts with ads and shows the banner
    // again.
    engine::SettingsStore::Instance().DeleteAll();
    NoAdMgr::Create();
    EXPECT_TRUE(banner->shown);
    // Created only now, so the change from the temporary removal is not counted.
    Recorder<LGEventNoAdChange> changes;
    noAd()->NoAd();
    EXPECT_FALSE(banner->shown);
    ASSERT_EQ(changes.Count(), 1u);
    EXPECT_TRUE(changes.seen[0].mIsNoAd);
    EXPECT_TRUE(engine::SettingsStore::Instance().GetInt("Global_NoAd", 0) == 1);
}
