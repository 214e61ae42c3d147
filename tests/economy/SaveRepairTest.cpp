#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EconomyFixture.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/store/SettingsStore.h"

using namespace Kestrel;
using economy_test::EconomyFixture;

namespace {

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

// Damaged values are repaired from the backups beside the store: the newest backup holding a valid
// value for the key, else the key's default. A launch backup is taken of a good state, then the store
// is damaged, then the factories load.
class SaveRepairTest : public EconomyFixture {
protected:
    // Factory 1 as a game left it: two balls of level 3 on a board of size 2, income level 7.
    void GoodGame(const std::string& cash) {
        Store().SetInt("Fac_Unlocked_1", 1);
        Store().SetString("Fac_Hero_Pos_1", "0,13");
        Store().SetInt("Fac_1_Hero_0_lv", 3);
        Store().SetInt("Fac_1_Hero_13_lv", 3);
        Store().SetInt("Fac_Layout_Level_1", 2);
        Store().SetInt("Fac_Income_1", 7);
        Store().SetInt("Fac_Summon_Times_1", 40);
        Store().SetString("Coin", cash);
        Store().SetString("Global_Coin_Total", "250000");
    }
    void BackUp() { ASSERT_TRUE(Store().TakeBackup(engine::SettingsStore::BackupKind::Launch)); }
};

TEST_F(SaveRepairTest, DamagedAmountsComeBackFromTheNewestBackupThatHoldsAValidOne) {
    struct Case {
        const char* key;
        const char* damaged;
        const char* repaired;
    };
    const Case cases[] = {
        {"Coin", "inf", "5000"},
        {"Coin", "abc", "5000"},
        {"Coin", "", "5000"},
        {"Coin", "12abc", "5000"},
        {"Coin", "-1e308", "5000"},
        {"Coin", "NaN", "5000"},
        {"Global_Coin_Total", "abc", "250000"},
        {"Global_Coin_Total", "-3", "250000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" = \"") + c.damaged + "\"");
        Store().Close();
        testing_support::TempDir fresh;
        Store().Open(fresh.Path());
        GoodGame("9000");
        BackUp();  // older: 9000
        GoodGame("5000");
        BackUp();  // newest: 5000
        Store().SetString(c.key, c.damaged);
        log.Clear();
        StartFactories();
        auto* coin = CoinMgr::Instance()->mCoinBean();
        const double shown = std::string(c.key) == "Coin" ? coin->mCoin() : coin->mTotalCoin();
        EXPECT_EQ(shown, std::stod(c.repaired));
        EXPECT_EQ(Store().GetString(c.key, ""), c.repaired) << "the repair is stored";
        EXPECT_EQ(log.Count(std::string("repaired ") + c.key + ": "), 1u);
        EXPECT_TRUE(log.Contains(std::string(" → ") + c.repaired + " from settings.db.backup-"));
        Store().Close();
        Store().Open(dir.Path());
    }
}

// A backup whose value is damaged too is passed over for an older one that is valid.
TEST_F(SaveRepairTest, ABackupWithAnInvalidValueIsPassedOverForAnOlderValidOne) {
    GoodGame("7000");
    BackUp();
    GoodGame("nonsense");
    BackUp();
    Store().SetString("Coin", "-1");
    StartFactories();
    EXPECT_EQ(Cash(), 7000.0);
}

// Levels and counts beyond what the tables or the prices allow would pay the player: they come back
// from the backup, whose value must itself be within the tables.
TEST_F(SaveRepairTest, LevelsAndCountsBeyondTheTablesComeBackFromTheBackup) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* key;
        int32_t damaged;
        int32_t repaired;
    };
    const Case cases[] = {
        {"Fac_1_Hero_0_lv", 31, 3},     {"Fac_1_Hero_0_lv", kMax, 3}, {"Fac_1_Hero_0_lv", 0, 3},
        {"Fac_Income_1", kMax, 7},      {"Fac_Income_1", 0, 7},       {"Fac_Summon_Times_1", kMax, 40},
        {"Fac_Summon_Times_1", -1, 40}, {"Fac_Layout_Level_1", 0, 2}, {"Fac_Layout_Level_1", kMax, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" = ") + std::to_string(c.damaged));
        Store().Close();
        testing_support::TempDir fresh;
        Store().Open(fresh.Path());
        GoodGame("100");
        BackUp();
        Store().SetInt(c.key, c.damaged);
        log.Clear();
        StartFactories();
        EXPECT_EQ(Store().GetInt(c.key, -99), c.repaired);
        EXPECT_TRUE(log.Contains("repaired " + std::string(c.key) + ": " + std::to_string(c.damaged) + " → " +
                                 std::to_string(c.repaired) + " from settings.db.backup-"));
        FactoryInfo* f = Current();
        ASSERT_EQ(f->mHeros.size(), 2u);
        EXPECT_EQ(f->mHeros[0]->mLevel(), 3);
        EXPECT_DOUBLE_EQ(f->mHeros[0]->UnitPrice(), 48 * 0.5 * 2 * (1 + 6 * 0.1)) << "earns as before";
        Store().Close();
        Store().Open(dir.Path());
    }
}

// The unlocked flag and the board size are structural: they are repaired to what the balls on the
// board need, never dropping one.
TEST_F(SaveRepairTest, AStoredLockOnAPlayedFactoryIsRepairedKeepingItsBallsAndBoard) {
    GoodGame("100");
    Store().SetInt("Fac_Unlocked_1", 0);
    StartFactories();
    FactoryInfo* f = Current();
    EXPECT_TRUE(f->IsUnlock());
    EXPECT_EQ(f->mHeros.size(), 2u);
    EXPECT_EQ(f->mLayoutLevel(), 2);
    EXPECT_EQ(f->mHeroMaxNum(), 15);
    EXPECT_EQ(Store().GetInt("Fac_Unlocked_1", -1), 1);
    EXPECT_TRUE(log.Contains("repaired Fac_Unlocked_1: 0 → true from the rest of the save"));
}

TEST_F(SaveRepairTest, ABoardSizeOutsideTheTableIsTheSmallestBoardThatHoldsTheBalls) {
    for (const int32_t damaged : {0, 9, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(damaged);
        Store().Close();
        testing_support::TempDir fresh;
        Store().Open(fresh.Path());
        GoodGame("100");
        Store().SetString("Fac_Hero_Pos_1", "0,13,17");  // slot 17 needs a board of size 3
        Store().SetInt("Fac_1_Hero_17_lv", 2);
        Store().SetInt("Fac_Layout_Level_1", damaged);
        StartFactories();
        FactoryInfo* f = Current();
        EXPECT_EQ(f->mLayoutLevel(), 3);
        EXPECT_EQ(f->mHeros.size(), 3u);
        Store().Close();
        Store().Open(dir.Path());
    }
}

// A ball list that does not read, or that an unlocked factory holds empty, while the balls' levels are
// stored, is rebuilt from those levels: the balls exist.
TEST_F(SaveRepairTest, ABallListThatDoesNotReadIsRebuiltFromTheBallsLevels) {
    for (const char* damaged : {"abc", "", "0,x13"}) {
        SCOPED_TRACE(damaged);
        Store().Close();
        testing_support::TempDir fresh;
        Store().Open(fresh.Path());
        GoodGame("100");
        Store().SetString("Fac_Hero_Pos_1", damaged);
        log.Clear();
        StartFactories();
        FactoryInfo* f = Current();
        ASSERT_EQ(f->mHeros.size(), 2u);
        EXPECT_EQ(f->mHeros[1]->mHeroID, 13);
        EXPECT_EQ(f->mHeros[1]->mLevel(), 3);
        EXPECT_EQ(Store().GetString("Fac_Hero_Pos_1", ""), "0,13");
        EXPECT_TRUE(log.Contains("repaired Fac_Hero_Pos_1: "));
        Store().Close();
        Store().Open(dir.Path());
    }
}

// Values that play makes are kept exactly as they are.
TEST_F(SaveRepairTest, EveryValuePlayCanMakeIsKeptAsItIs) {
    GoodGame("0.3");
    Store().SetInt("Fac_Layout_Level_1", 8);
    Store().SetInt("Fac_1_Hero_0_lv", 8);
    Store().SetInt("Fac_Income_1", 150);
    Store().SetInt("Fac_Summon_Times_1", 0);
    Store().SetString("Global_Coin_Total", "1.23456789012346E+20");
    BackUp();
    log.Clear();
    StartFactories();
    EXPECT_FALSE(log.Contains("repaired"));
    EXPECT_EQ(Store().GetString("Coin", ""), "0.3");
    EXPECT_EQ(Current()->mLayoutLevel(), 8);
    EXPECT_EQ(Current()->mHeros[0]->mLevel(), 8);
    EXPECT_EQ(Store().GetInt("Fac_Income_1", 0), 150);
}

}  // namespace
