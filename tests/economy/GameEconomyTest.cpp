// The economy inside the real game: the launcher builds it, debug commands reach it, and a game
// driven through paid actions comes back exactly as saved when the game starts again.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/factory/FactoryReport.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "framework/debug/DebugMgr.h"
#include "framework/numbers/Util.h"
#include "support/TempDir.h"
#include "refdata/tables/RefHero.h"
#include "ui/windows/MsgTipWindow.h"
#include "ui/windows/NoticeWindows.h"

using namespace Kestrel;
using testing_support::TempDir;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts the game in this process on `dataDir` and steps it until the logic runs, then one second
// more (an enlargement needs 0.1 s of engine time behind the last one).
bool StartGame(engine::App& app, const std::filesystem::path& dataDir) {
    engine::SettingsStore::Instance().Open(dataDir);
    kestrel::CommandLine cmd;
    cmd.acceptPrivacy = true;  // a player who taps agree
    kestrel::BuildFirstScene(cmd);
    for (int i = 0; i < 600 && !GameLaunch::Instance()->inited; ++i)
        app.Step(kFrame);
    for (int i = 0; i < 60; ++i)
        app.Step(kFrame);
    return GameLaunch::Instance()->inited;
}

FactoryInfo* Current() {
    return FactoryDataMgr::Instance()->CurFactoryInfo();
}
double Cash() {
    return CoinMgr::Instance()->mCoin();
}

// The saved state: the shown factory and its line, the cash to the store's 15 digits, and the
// balls' prices.
std::string Snapshot() {
    FactoryInfo* f = Current();
    std::string text = fmt::format("shown {}\nfactory {}\ncash {:.15g} total {:.15g}\n",
                                   FactoryDataMgr::Instance()->CurFacID(), DescribeFactory(*f), Cash(),
                                   CoinMgr::Instance()->mCoinBean()->mTotalCoin());
    for (const auto& hero : f->mHeros)
        text += fmt::format("ball {} earns {:.15g}\n", hero->mHeroID, hero->UnitPrice());
    text += fmt::format("income/s {:.15g}\n", f->IncomeBasePerSec());
    return text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game session in a child process: plays the actions, checks what the rules predict, quits (which
// saves) and writes what it checked and the saved state. Exit code 0 when every check held.
[[noreturn]] void PlayAndQuit(const TempDir& dir) {
    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    };
    auto near = [&](double actual, double expected, const char* what) {
        check(std::fabs(actual - expected) < 1e-6,
              fmt::format("{}: {} instead of {}", what, actual, expected));
    };
    engine::App app;
    check(StartGame(app, dir.Path()), "the game started");
    FactoryInfo* f = Current();
    auto* debug = DebugMgr::Instance();

    near(Cash(), 100, "fresh cash");
    check(f->UpSummon(), "summon 1");
    near(Cash(), 80, "after summon 1");
    check(f->UpSummon(), "summon 2");
    near(Cash(), 40, "after summon 2");
    check(!f->UpSummon(), "summon 3 costs 60");
    check(debug->RunMenu("二小时-A"), "two hours of income");  // 3 balls × 4 × 1 ÷ 30 × 7200
    near(Cash(), 2920, "after two hours");
    check(f->UpIncome(), "income raise");
    near(Cash(), 2900, "after the income raise");
    check(f->UpSummon(), "summon 3");
    near(Cash(), 2840, "after summon 3");
    debug->RunMenu("二小时-A");  // 4 balls × 4.4 ÷ 30 × 7200 = 4224
    debug->RunMenu("二小时-A");
    near(Cash(), 11288, "after four hours more");
    check(f->UpLayout(), "enlargement");
    near(Cash(), 3288, "after the enlargement");
    for (const auto& hero : f->mHeros)
        hero->mCanMerge = true;  // resting on the board, as the ball world would set it
    const int notices = NewFloorWindow::sLastRequest.count;
    check(f->MergeHero(), "merge");
    near(Cash(), 3238, "after the merge");
    check(NewFloorWindow::sLastRequest.count == notices + 1 && NewFloorWindow::sLastRequest.level == 2,
          "the first level-2 notice");
    check(f->UpSummon(), "summon 4");
    near(Cash(), 3158, "after summon 4");
    near(f->SummonTimesUpCost(), 103, "next summon price");
    near(f->MergeHeroCost(), 126, "next merge price");
    near(f->UpLayoutCost(), 36000, "next enlargement price");
    near(f->IncomeUpCost(), 57.5, "next income price");
    near(FactoryDataMgr::Instance()->UnlockCost(2), 16000000, "factory 2 price");
    const std::string saved = Snapshot();
    app.Quit();
    engine::SettingsStore::Instance().Close();

    std::ofstream(dir.Path() / "snapshot.txt") << saved;
    std::ofstream failed(dir.Path() / "failures.txt");
    for (const auto& what : failures)
        failed << what << "\n";
    failed.close();
    _exit(failures.empty() ? 0 : 1);
}

TEST(GameEconomy, AFreshGameStartsWithTheDesignedBoardAndPrices) {
    TempDir dir;
    engine::App app;
    ASSERT_TRUE(StartGame(app, dir.Path()));
    FactoryInfo* f = Current();
    EXPECT_EQ(FactoryDataMgr::Instance()->CurFacID(), 1);
    EXPECT_DOUBLE_EQ(Cash(), 100);
    EXPECT_EQ(CoinMgr::Instance()->mCoinBean()->mKeyCoin->Key(), "Coin");
    EXPECT_TRUE(f->IsUnlock());
    EXPECT_EQ(f->mLayoutLevel(), 1);
    EXPECT_EQ(f->mHeroMaxNum(), 12);
    ASSERT_EQ(f->mHeros.size(), 1u);
    EXPECT_EQ(f->mHeros[0]->mHeroPos(), 0);
    EXPECT_EQ(f->mHeros[0]->mLevel(), 1);
    EXPECT_DOUBLE_EQ(f->SummonTimesUpCost(), 20);
    EXPECT_DOUBLE_EQ(f->MergeHeroCost(), 50);
    EXPECT_DOUBLE_EQ(f->UpLayoutCost(), 8000);
    EXPECT_DOUBLE_EQ(f->IncomeUpCost(), 20);
    EXPECT_DOUBLE_EQ(FactoryDataMgr::Instance()->UnlockCost(2), 16000000);
    EXPECT_DOUBLE_EQ(FactoryDataMgr::Instance()->UnlockCost(3), 32000000);
    EXPECT_EQ(f->MaxLayoutLevel(), 8);
    // The facade reaches the model.
    EXPECT_EQ(FactoryMgr::Instance()->CurFacID(), 1);
    EXPECT_TRUE(FactoryMgr::Instance()->mIsUnlock());
    EXPECT_FALSE(FactoryMgr::Instance()->mCanUnlock());
    EXPECT_EQ(FactoryMgr::Instance()->CurMaxHeroLevel(), 1);
    EXPECT_FALSE(FactoryMgr::Instance()->CurMaxHeroShowPrefab().empty());
    EXPECT_DOUBLE_EQ(FactoryMgr::Instance()->IncomeBasePerSec(), 4.0 / 30.0);
}

TEST(GameEconomy, TheFirstSceneGivesTheGlobalDataItsSettings) {
    TempDir dir;
    engine::App app;
    engine::LogCapture log;
    ASSERT_TRUE(StartGame(app, dir.Path()));
    EXPECT_FALSE(log.Contains("Template \"Scenes/Main\""));  // every scene value was taken
    DataMgr* data = DataMgr::Instance();
    EXPECT_EQ(data->FlyRewardTypes, (std::vector<FlyRewardType>{FlyRewardType::AddHero, FlyRewardType::Boost,
                                                                FlyRewardType::Coin, FlyRewardType::Profit}));
    EXPECT_EQ(data->OfflineRewardMaxSeconds, 300);
    EXPECT_FLOAT_EQ(data->OfflineRewardDefaultMulti, 0.1f);
    EXPECT_EQ(data->FlyEarnTxtOffset, glm::vec3(0, 0.8f, 0));
    EXPECT_FLOAT_EQ(data->GetSpace(U'i'), 1);
    EXPECT_FLOAT_EQ(data->GetSpace(U'1'), 2.75f);
    EXPECT_TRUE(data->mCommonAd2CountDict.empty());
    EXPECT_FLOAT_EQ(data->Touch_MinAcc, -5);
}

TEST(GameEconomy, DebugCommandsDriveTheBoard) {
    TempDir dir;
    engine::App app;
    ASSERT_TRUE(StartGame(app, dir.Path()));
    auto* debug = DebugMgr::Instance();
    FactoryInfo* f = Current();
    ASSERT_TRUE(debug->RunMenu("召唤-X"));
    EXPECT_EQ(f->mHeros.size(), 2u);
    debug->RunMenu("合成-C");
    EXPECT_EQ(MsgTipWindow::LastTip(), "合成失败");  // level 1 cannot merge on a level-1 board
    debug->RunMenu("升级size-Z");
    EXPECT_EQ(f->mLayoutLevel(), 2);
    debug->RunMenu("升级size-Z");  // within 0.1 s of the last
    EXPECT_EQ(MsgTipWindow::LastTip(), "升级size失败");
    EXPECT_EQ(f->mLayoutLevel(), 2);
    debug->RunMenu("加钱-Q");
    EXPECT_DOUBLE_EQ(Cash(), 1e96 + 100);
    // Fill a full-size board with top-level balls, one every 0.2 s: the highest level with a model
    // of its own (the launcher's highest level, 10, would borrow the model of level 2).
    debug->RunMenu("满级全部-V");
    EXPECT_TRUE(f->IsMaxLayoutLevel());
    for (int i = 0; i < 60 * 8; ++i)
        app.Step(kFrame);
    EXPECT_EQ(f->mHeroNum(), f->mHeroMaxNum());
    ASSERT_EQ(GameLaunch::Instance()->mMaxHeroLevel, 10);
    EXPECT_EQ(f->CurMaxHeroLevel(), RefHero::MaxRefHeroLevel);
    EXPECT_EQ(f->HeroCountOfLevel(RefHero::MaxRefHeroLevel), f->mHeroMaxNum() - 2);
    EXPECT_EQ(f->HeroCountOfLevel(10), 0);
    const std::vector<std::string> info = debug->DebugInfo();
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back().substr(0, 4), "0,1,");
}

TEST(GameEconomy, APlayedGameComesBackExactlyAsSavedAfterARestart) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayAndQuit(dir);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir.Path() / "failures.txt");
    const std::string saved = ReadFile(dir.Path() / "snapshot.txt");
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(
        saved.find(
            "factory 1 unlocked, layout 2, income 2, summons 5, merges 1, balls 3/15 3@3:1 0@0:2 1@1:1"),
        std::string::npos)
        << saved;

    // What the store holds, read by the real binary.
    auto store = testing_support::RunGame("--print-store --data-dir '" + dir.Str() + "'");
    ASSERT_EQ(store.exitCode, 0) << store.output;
    for (const char* line :
         {"Coin (text) = 3158", "Global_Coin_Total (text) = 11328", "Fac_Hero_Pos_1 (text) = 3,0,1",
          "Fac_Layout_Level_1 (int) = 2", "Fac_Income_1 (int) = 2", "Fac_Summon_Times_1 (int) = 5",
          "Fac_Merge_Times_1 (int) = 1", "Fac_1_Hero_0_lv (int) = 2", "Fac_1_Hero_3_lv (int) = 1",
          "FacMgr_CurFacID (int) = 1"})
        EXPECT_NE(store.output.find(line), std::string::npos) << line << "\n" << store.output;
    EXPECT_EQ(store.output.find("Fac_1_Hero_2_lv"), std::string::npos)
        << "a merged ball's level stays stored";

    // The real game started again on the same folder shows the same factory (its start-up waits half a
    // second after the stored agreement before the ad layer starts).
    auto rerun =
        testing_support::RunGame("--headless --accept-privacy --seconds 1.5 --data-dir '" + dir.Str() + "'");
    ASSERT_EQ(rerun.exitCode, 0) << rerun.output;
    EXPECT_NE(
        rerun.output.find("as saved       factory 1 unlocked, layout 2, income 2, summons 5, merges 1, balls 3/15 "
                          "3@3:1 0@0:2 1@1:1"),
        std::string::npos)
        << rerun.output;
    EXPECT_EQ(rerun.output.find("Init Fac Data"), std::string::npos) << "a saved game is not started afresh";

    // And a fresh process (this one never ran the game) loads it exactly as it was saved. Its clock
    // stands at the moment the rerun left, so no offline income is paid for the time between.
    auto after = testing_support::RunGame("--print-store --data-dir '" + dir.Str() + "'");
    const std::string lastTimeKey = "Global_LastTime (text) = ";
    const size_t at = after.output.find(lastTimeKey);
    ASSERT_NE(at, std::string::npos) << after.output;
    const double gameClockOffset = Util::CurrentSecondsOfDouble() - engine::WallClock::NowSeconds();
    engine::WallClock::Manual clock(std::stod(after.output.substr(at + lastTimeKey.size())) -
                                    gameClockOffset);
    clock.Use();
    engine::App app;
    ASSERT_TRUE(StartGame(app, dir.Path()));
    // On a slow machine a second or more passes between the first session and the rerun, which
    // then pays offline income for it (also when it quits before its first second): the cash is
    // what the rerun stored, everything else is as the first session saved it.
    auto storedText = [&](const std::string& key) {
        const size_t from = after.output.find(key + " (text) = ");
        return from == std::string::npos
                   ? std::string()
                   : after.output.substr(from + key.size() + 10,
                                         after.output.find('\n', from) - from - key.size() - 10);
    };
    const double coin = std::stod(storedText("Coin"));
    const double total = std::stod(storedText("Global_Coin_Total"));
    std::string expected = saved;
    const size_t cashLine = expected.find("\ncash ") + 1;
    expected.replace(cashLine, expected.find('\n', cashLine) - cashLine,
                     fmt::format("cash {:.15g} total {:.15g}", coin, total));
    EXPECT_GE(coin, 3158.0);
    EXPECT_EQ(Snapshot(), expected);
}

}  // namespace
