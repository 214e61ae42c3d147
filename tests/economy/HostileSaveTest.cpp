/*
 * Starts the economy on saves whose values it cannot use: counts and levels out of range,
 * misplaced or repeated balls, cash that is not a number, a shown factory that does not fit. The
 * usual order is to write raw keys into the open store and then call StartFactories, because the
 * repair happens while the managers load. The results are then read from the live model, the log
 * and the store. No backup is taken, so repairs end at defaults or at what the rest of the save
 * supports. Looping tests give each round its own folder and reopen the fixture's store
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "EconomyFixture.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/store/SettingsStore.h"
#include "framework/save/CfgPublicData.h"

using namespace Kestrel;
using economy_test::EconomyFixture;

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

// Adds a minimal played save to the economy fixture. It has to be written before StartFactories,
// and before the damaged value a test puts on top.
class HostileSaveTest : public EconomyFixture {
protected:
    // Factory 1 as a running game left it, in the old key mode (the game's default).
    void PlayedFactoryOne() {
        Store().SetInt("Fac_Unlocked_1", 1);
        // In the old mode an id is also the slot, so this is two balls in slots 0 and 1. No levels
        // are written; tests that need some add them.
        Store().SetString("Fac_Hero_Pos_1", "0,1");
    }
};

// Each stored value the game cannot use is answered where it is used, with one line naming the key
// and the value, and the repair is stored. Without backups a count or level goes back to its default;
// the board size to the smallest board that holds the listed balls.
TEST_F(HostileSaveTest, ValuesOutsideTheirRangeAreRepairedWhereTheFactoryLoadsThem) {
    // `check` looks at the loaded factory, `repaired` is the number expected in the store
    // afterwards.
    struct Case {
        const char* key;
        int32_t stored;
        std::function<void(FactoryInfo&)> check;
        int32_t repaired;
    };
    const Case cases[] = {
        {"Fac_Summon_Times_1", -50,
         [](FactoryInfo& f) {
             EXPECT_EQ(f.mKeySummonLV->Val(), 0);
             EXPECT_GE(f.SummonTimesUpCost(), 0.0);
         },
         0},
        {"Fac_Merge_Times_1", -1000, [](FactoryInfo& f) { EXPECT_GE(f.MergeHeroCost(), 0.0); }, 0},
        {"Fac_Income_1", -7,
         [](FactoryInfo& f) {
             // Income levels start at 1, while the summon and merge counts start at 0, hence the
             // different defaults.
             EXPECT_EQ(f.mKeyIncomeLV->Val(), 1);
             EXPECT_GT(f.mHeros[0]->UnitPrice(), 0.0) << "a touch must earn, not cost";
         },
         1},
        {"Fac_Layout_Level_1", std::numeric_limits<int32_t>::max(),
         [](FactoryInfo& f) {
             // Slots 0 and 1 both fit on the 12 slots of level 1, so that is the smallest board
             // that holds the balls.
             EXPECT_EQ(f.mLayoutLevel(), 1);
             EXPECT_EQ(f.mHeroMaxNum(), 12);
             EXPECT_EQ(f.mHeros.size(), 2u) << "no ball is dropped";
             EXPECT_NE(f.mRefLayout, nullptr) << "the board has a layout";
         },
         1},
        {"Fac_Layout_Level_1", -3, [](FactoryInfo& f) { EXPECT_EQ(f.mHeroMaxNum(), 12); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" = ") + std::to_string(c.stored));
        // The fixture's store is open at this point and must be closed before another folder is
        // opened. At the end of the round the order is reversed: close while `fresh` still exists,
        // then reopen `dir` for the next round and for the teardown.
        engine::SettingsStore::Instance().Close();
        testing_support::TempDir fresh;
        engine::SettingsStore::Instance().Open(fresh.Path());
        PlayedFactoryOne();
        // Written last, so this key is the only bad one in an otherwise usable save.
        Store().SetInt(c.key, c.stored);
        log.Clear();
        StartFactories();
        c.check(*Current());
        // Exactly one line: loading reads the value, repairs it and does not report it again.
        EXPECT_EQ(log.Count("repaired " + std::string(c.key) + ": " + std::to_string(c.stored) + " → "), 1u);
        // The fallback -999 matches no expected repair, so a key that was never stored fails too.
        EXPECT_EQ(Store().GetInt(c.key, -999), c.repaired) << "the repair is stored";
        engine::SettingsStore::Instance().Close();
        engine::SettingsStore::Instance().Open(dir.Path());
    }
}

// A level beyond the table is not moved to the highest level, which would pay the player.
TEST_F(HostileSaveTest, ABallLevelOutsideTheBallTableGoesBackToTheFirstLevelWithoutABackup) {
    PlayedFactoryOne();
    // The fixture has ball rows for levels 1 to 8, so 99 lies above the table and -4 below it.
    Store().SetInt("Fac_1_Hero_0_lv", 99);
    Store().SetInt("Fac_1_Hero_1_lv", -4);
    StartFactories();
    FactoryInfo* f = Current();
    ASSERT_EQ(f->mHeros.size(), 2u);
    EXPECT_EQ(f->mHeros[0]->mLevel(), 1);
    EXPECT_EQ(f->mHeros[1]->mLevel(), 1);
    EXPECT_NE(f->mHeros[0]->mRefHero, nullptr);
    EXPECT_TRUE(log.Contains("repaired Fac_1_Hero_0_lv: 99 → 1 from the default"));
    EXPECT_TRUE(log.Contains("repaired Fac_1_Hero_1_lv: -4 → 1 from the default"));
}

// Covers both key modes. A ball stays if its slot is on the board and still free, and the first in
// list order wins.
TEST_F(HostileSaveTest, ABallListKeepsOnlyTheBoardsFreeSlots) {
    struct Case {
        const char* name;
        bool oldMode;
        std::string ids;
        std::vector<std::pair<int32_t, int32_t>> slotsOfIds;  // new mode: stored slot per id
        std::vector<int32_t> kept;
    };
    // The board has slots 0 to 11. Old mode: 99, 500, -1 and 12 are off the board and the second 3
    // is a repeat, leaving 0, 3, 11. New mode: 8 sits at slot 12 and 9 at -1, 10 wants slot 0
    // which 7 already holds, and the last 7 is a repeat, leaving 7 and 11.
    const Case cases[] = {
        {"old mode: ids are slots", true, "99,500,-1,0,3,3,11,12", {}, {0, 3, 11}},
        {"new mode: stored slots",
         false,
         "7,8,9,10,11,7",
         {{7, 0}, {8, 12}, {9, -1}, {10, 0}, {11, 5}},
         {7, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SettingsStore::Instance().Close();
        testing_support::TempDir fresh;
        engine::SettingsStore::Instance().Open(fresh.Path());
        // Has to be set before StartFactories, as the mode decides which keys are read and whether
        // an id is itself the slot.
        Tuning().mUseOldMode = c.oldMode;
        const std::string listKey = c.oldMode ? "Fac_Hero_Pos_1" : "Fac_1_HeroIDs";
        Store().SetInt(c.oldMode ? "Fac_Unlocked_1" : "Fac_1_Unlocked", 1);
        Store().SetString(listKey, c.ids);
        for (const auto& [id, slot] : c.slotsOfIds)
            Store().SetInt("Fac_1_Hero_" + std::to_string(id) + "_Pos", slot);
        StartFactories();
        FactoryInfo* f = Current();
        std::vector<int32_t> ids;
        for (const auto& hero : f->mHeros)
            ids.push_back(hero->mHeroID);
        EXPECT_EQ(ids, c.kept);
        EXPECT_TRUE(log.Contains("saved value " + listKey + " lists"));
        std::string stored;
        // Rebuilds the expected text in list order, for example "0,3,11" for the old mode.
        for (int32_t id : c.kept)
            stored += (stored.empty() ? "" : ",") + std::to_string(id);
        EXPECT_EQ(Store().GetString(listKey, ""), stored) << "the save is repaired";
        EXPECT_EQ(f->mHeroNum(), int32_t(c.kept.size()));
        engine::SettingsStore::Instance().Close();
        engine::SettingsStore::Instance().Open(dir.Path());
    }
}

// A long list costs start-up time in proportion to its length, not its square.
TEST_F(HostileSaveTest, AHundredThousandStoredBallIdsLoadInProportionToTheirNumber) {
    std::string ids;
    for (int i = 0; i < 100000; ++i)
        ids += (i ? "," : "") + std::to_string(i);
    PlayedFactoryOne();
    Store().SetString("Fac_Hero_Pos_1", ids);
    // The key registry is static and may already hold entries, so only its growth during the load
    // is compared.
    const size_t keysBefore = CfgPublicData::mCfgKeys.size();
    StartFactories();
    EXPECT_EQ(Current()->mHeros.size(), 12u) << "all but the board's slots are dropped";
    // Nothing is timed here; the small growth is the evidence. The limit of 200 leaves room for
    // the keys of the managers and the 12 kept balls, far below 100000.
    EXPECT_LT(CfgPublicData::mCfgKeys.size() - keysBefore, 200u) << "no saved value per dropped ball";
}

TEST_F(HostileSaveTest, NotANumberCashFailsEveryPaidCheck) {
    PlayedFactoryOne();
    StartFactories();
    FactoryInfo* f = Current();
    // Set on the running model, because a stored NaN would be repaired during the load. Every
    // ordered comparison with NaN is false, so a check that refuses on "cash < cost" would let the
    // purchase through; it has to succeed on "cash >= cost" instead.
    CoinMgr::Instance()->mCoinBean()->mKeyCoin->SetVal(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(f->CanUpLayout().mSuccess);
    EXPECT_FALSE(f->CanIncomeUp().mSuccess);
    EXPECT_FALSE(f->CheckSummonUpCoin());
    EXPECT_FALSE(f->CheckMergeHeroCoin());
    EXPECT_FALSE(FactoryDataMgr::Instance()->CanUnlockByGlobal(2).mSuccess);
}

TEST_F(HostileSaveTest, StoredCashThatIsNotANumberGoesBackToTheDefaultWithoutABackup) {
    for (const char* text : {"NaN", "Infinity", "-Infinity"}) {
        SCOPED_TRACE(text);
        engine::SettingsStore::Instance().Close();
        testing_support::TempDir fresh;
        engine::SettingsStore::Instance().Open(fresh.Path());
        Store().SetString("Coin", text);
        // Both amounts are damaged, and they have different defaults: 100 for the cash, 0 for the
        // running total.
        Store().SetString("Global_Coin_Total", text);
        log.Clear();
        StartFactories();
        EXPECT_EQ(Cash(), 100.0) << "a new game's cash";
        EXPECT_EQ(CoinMgr::Instance()->mCoinBean()->mTotalCoin(), 0.0);
        EXPECT_TRUE(log.Contains("repaired Coin: " + std::string(text) + " → 100 from the default"));
        // Cash is kept as text, so the repaired value is compared as a string.
        EXPECT_EQ(Store().GetString("Coin", ""), "100");
        engine::SettingsStore::Instance().Close();
        engine::SettingsStore::Instance().Open(dir.Path());
    }
}

TEST_F(HostileSaveTest, TheShownFactoryStaysWithinTheUnlockedOnes) {
    struct Case {
        int32_t stored;
        int32_t shown;
    };
    // Ids outside the three factories fall back to 1. Of the others, 2 stays although the save
    // marks only factory 1 as unlocked, while 3 goes back to 1.
    for (const Case c : {Case{std::numeric_limits<int32_t>::max(), 1}, Case{-4, 1}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.stored);
        engine::SettingsStore::Instance().Close();
        testing_support::TempDir fresh;
        engine::SettingsStore::Instance().Open(fresh.Path());
        PlayedFactoryOne();
        Store().SetInt("FacMgr_CurFacID", c.stored);
        StartFactories();
        EXPECT_EQ(FactoryDataMgr::Instance()->CurFacID(), c.shown);
        // The corrected id is written back, so the next start reads a usable one.
        EXPECT_EQ(Store().GetInt("FacMgr_CurFacID", 0), c.shown);
        engine::SettingsStore::Instance().Close();
        engine::SettingsStore::Instance().Open(dir.Path());
    }
}

}  // namespace
