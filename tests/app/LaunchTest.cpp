/*
 * Starts the whole game in the test process and checks the start-up order, the managers and
 * windows it leaves behind, the version handling and when data is saved. The fixture opens a
 * temporary store before the first scene is built, and StartGame then steps frames until
 * GameLaunch reports that it is done. Order is judged by the position of lines in the captured
 * log, the rest by the state of the singletons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adplatform/PlatformManager.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/adtrigger/AdTriggerMgr.h"
#include "economy/auto/AutoMgr.h"
#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/fly/FlyMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "framework/pool/ObjectPool.h"
#include "kestrel/Version.h"
#include "support/TempDir.h"
#include "ui/core/WindowMgr.h"
#include "world/BallGameMgr.h"

using namespace Kestrel;

namespace {

// Returns the first line containing the text, or the number of lines if none does, so a missing
// line sorts behind the ones that are there.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
}

class LaunchTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::App app;

    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::SettingsStore::Instance().Open(dir.Path());
    }
    void StartGame(int maxFrames = 600) {
        kestrel::CommandLine cmd;
        cmd.acceptPrivacy = true;  // a player who taps agree
        kestrel::BuildFirstScene(cmd);
        // Start-up is spread over frames, so the loop steps until it is done and gives up after
        // maxFrames, 600 being ten seconds of game time.
        for (int i = 0; i < maxFrames && !GameLaunch::Instance()->inited; ++i)
            app.Step(1.0f / 60.0f);
        ASSERT_TRUE(GameLaunch::Instance()->inited);
    }
};

}  // namespace

TEST_F(LaunchTest, StartUpRunsInOrderAndStoresTheVersionOnFirstRun) {
    StartGame();
    auto lines = log.Lines();
    size_t awake = IndexOf(lines, " Launch Awake Begin......");
    size_t tablesStart = IndexOf(lines, "RefDataMgr Init Start!!!");
    size_t tablesEnd = IndexOf(lines, "RefDataMgr Init End!!!");
    size_t versionInit = IndexOf(lines, std::string("OnVersionInit:") + kestrel::kAppVersion);
    // One check is enough for all four: the comparisons below put the other lines before this one,
    // which a missing line, at lines.size(), could not satisfy.
    ASSERT_LT(versionInit, lines.size());
    EXPECT_LT(awake, tablesStart);
    EXPECT_LT(tablesStart, tablesEnd);
    EXPECT_LT(tablesEnd, versionInit);
    EXPECT_EQ(log.Count("OnVersionUpgrade:"), 0u);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Game_Version", ""), kestrel::kAppVersion);
}

TEST_F(LaunchTest, ManagersExistPerSwitchAndMainWindowsAreOpen) {
    StartGame();
    EXPECT_TRUE(AutoMgr::HasInstance());
    EXPECT_TRUE(CoinMgr::HasInstance());
    EXPECT_TRUE(FactoryDataMgr::HasInstance());
    EXPECT_TRUE(OfflineMgr::IsEnabled && OfflineMgr::HasInstance());
    EXPECT_TRUE(FlyMgr::IsEnabled && FlyMgr::HasInstance());
    EXPECT_TRUE(AdTriggerMgr::IsEnabled && AdTriggerMgr::HasInstance());
    // A manager that is switched off must not be created either.
    EXPECT_FALSE(UpgradeMgr::IsEnabled || UpgradeMgr::HasInstance());
    EXPECT_TRUE(BallGameMgr::IsEnabled() && BallGameMgr::Instance()->IsInited());
    auto& open = WindowMgr::Instance()->mOpenWinNames;
    // Compares the whole list, so an extra window or another order fails too.
    EXPECT_EQ(open, (std::vector<std::string>{"FlyWrapperWindow", "CoinWindow", "MainWindow"}));
    EXPECT_EQ(WindowMgr::Instance()->mUIPath, "Kestrel/UI");
    EXPECT_TRUE(WindowMgr::Instance()->mUIPrefabs.count("MainWindow"));
    EXPECT_FALSE(OfflineMgr::Instance()->mIsPaused);
    EXPECT_EQ(DataMgr::Instance()->mStatus(), GameMainStatus::Ready);
}

TEST_F(LaunchTest, ADifferentStoredVersionUpgradesOnce) {
    // Written before the start, because the start-up reads the stored version and compares it with
    // the app's own.
    engine::SettingsStore::Instance().SetString("Game_Version", "1.0");
    StartGame();
    // Half a second more, in which a repeated upgrade would push the count above one.
    for (int i = 0; i < 30; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(std::string("OnVersionUpgrade:1.0=>") + kestrel::kAppVersion), 1u);
    EXPECT_EQ(log.Count("OnVersionInit:"), 0u);
    EXPECT_EQ(engine::SettingsStore::Instance().GetString("Game_Version", ""), kestrel::kAppVersion);
}

TEST_F(LaunchTest, SavesEverySixtySecondsAndOnFocusLossAndQuit) {
    StartGame();
    // Taken after the start, so saves made while starting do not count.
    int saves = DataMgr::Instance()->SaveCount();
    // 61 s hold one save of the 60 s timer, with a second to spare and the next one still far off.
    for (int i = 0; i < 60 * 61; ++i)
        app.Step(1.0f / 60.0f);
    EXPECT_EQ(DataMgr::Instance()->SaveCount(), saves + 1);
    app.SetFocus(false);
    EXPECT_TRUE(OfflineMgr::Instance()->mIsPaused);
    // No frame runs after the focus change, so the save must happen within SetFocus itself.
    EXPECT_EQ(DataMgr::Instance()->SaveCount(), saves + 2);
    app.SetFocus(true);
    EXPECT_FALSE(OfflineMgr::Instance()->mIsPaused);
    app.Quit();
    // One more than at the loss of focus, so getting the focus back and quitting add a single save
    // between them.
    EXPECT_EQ(DataMgr::Instance()->SaveCount(), saves + 3);
    EXPECT_TRUE(log.Contains("OnApplicationQuit"));
    EXPECT_TRUE(log.Contains("DataMgr SaveData"));
}

TEST_F(LaunchTest, ThePoolsParkingNodeIsMadeAtLogicStartUpNotByTheFirstPooledObject) {
    // StartGame cannot be used here, as it accepts the agreement and would go straight through.
    kestrel::CommandLine cmd;  // no agreement yet: the start-up waits before the logic
    kestrel::BuildFirstScene(cmd);
    for (int i = 0; i < 60; ++i)
        app.Step(1.0f / 60.0f);
    ASSERT_FALSE(GameLaunch::Instance()->inited);
    // Fetching the pool's instance does not make the node, so this check does not disturb what it
    // tests.
    EXPECT_EQ(ObjectPool::Instance()->PoolTrans(), nullptr);
    // The agreement is what the start-up was waiting for. From here the loop is the same as in
    // StartGame.
    PlatformManager::Instance()->agreeAgreement();
    for (int i = 0; i < 600 && !GameLaunch::Instance()->inited; ++i)
        app.Step(1.0f / 60.0f);
    ASSERT_TRUE(GameLaunch::Instance()->inited);
    ASSERT_NE(ObjectPool::Instance()->PoolTrans(), nullptr);
    EXPECT_EQ(ObjectPool::Instance()->PoolTrans()->Name(), "Pool");
}
