/*
 * Runs the table loading of the launch and judges it by the captured log and the filled caches.
 * One test steps the whole first scene until the launcher reports it is done; the other builds
 * only the feature loaders and runs them one after another. Both reduce the log to table names in
 * load order and reject lines that carry a known error text. Log level, feature switches and table
 * caches are global, so what a test changes there reaches the tests after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "app/launch/LaunchTables.h"
#include "economy/modules/AchievementMgr.h"
#include "economy/modules/MissionMgr.h"
#include "economy/modules/ShopMgr.h"
#include "economy/modules/SpinMgr.h"
#include "economy/modules/TipMgr.h"
#include "economy/modules/UpgradeMgr.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"
#include "refdata/tables/RefUpgrade.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

// Cuts the table name out of each load line, keeping log order. The prefix is 21 characters long
// and the name ends at the next colon, so "Load_RefData refdata/hero:" yields "hero"; without a
// colon the rest of the line is taken.
std::vector<std::string> TablesLoaded(const std::vector<std::string>& lines) {
    std::vector<std::string> tables;
    for (const auto& line : lines) {
        auto at = line.find("Load_RefData refdata/");
        if (at != std::string::npos) tables.push_back(line.substr(at + 21, line.find(':', at) - at - 21));
    }
    return tables;
}

bool IsErrorText(const std::string& line) {
    for (const char* marker : {"Failed Load_RefData", "解析错误", "数据填写错误", "这是一个空行",
                               "键:", "error Ref", "ParseTable fieldCnt null", "枚举不存在"})
        if (line.find(marker) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LaunchTables, TheLauncherLoadsTheCoreTablesInOrder) {
    testing_support::TempDir dir;
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    engine::App app;
    engine::SettingsStore::Instance().Open(dir.Path());
    kestrel::CommandLine cmd;
    cmd.acceptPrivacy = true;  // a player who taps agree
    kestrel::BuildFirstScene(cmd);
    // At most 600 steps of 1/60 s, so a launch that never finishes fails after ten simulated
    // seconds instead of hanging.
    for (int i = 0; i < 600 && !GameLaunch::Instance()->inited; ++i)
        app.Step(1.0f / 60.0f);
    ASSERT_TRUE(GameLaunch::Instance()->inited);
    auto lines = log.Lines();
    // The whole list is compared, so an extra, repeated or reordered table fails as well as a
    // missing one.
    EXPECT_EQ(TablesLoaded(lines), (std::vector<std::string>{"factory", "hero", "layout"}));
    for (const auto& line : lines)
        EXPECT_FALSE(IsErrorText(line)) << line;
    EXPECT_EQ(RefFactory::cacheMap.Count(), 3u);
    EXPECT_EQ(RefHero::cacheMap.Count(), 24u);
    EXPECT_EQ(RefLayout::cacheMap.Count(), 24u);
    EXPECT_TRUE(RefUpgrade::cacheMap.Empty());  // switched-off modules load nothing
    engine::Log::SetLevel(engine::LogLevel::Warn);
}

TEST(LaunchTables, SwitchedOnModulesLoadTheirTablesFirstInTheirOrder) {
    struct Host : engine::Component {};
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::LogCapture log;
    engine::App app;
    auto* host = engine::GameObject::Create("launcher")->AddComponent<Host>();
    FeatureSwitch* switches[] = {&UpgradeMgr::IsEnabled,     &TipMgr::IsEnabled,  &MissionMgr::IsEnabled,
                                 &AchievementMgr::IsEnabled, &ShopMgr::IsEnabled, &SpinMgr::IsEnabled};
    for (FeatureSwitch* on : switches)
        *on = true;
    // The switches are on only while the list is built. The routines run after they are off again,
    // so the choice of tables must already be fixed by the list.
    std::vector<engine::Routine> co_list;
    AppendFeatureTableLoaders(co_list);
    for (FeatureSwitch* on : switches)
        *on = false;
    // Each routine gets up to ten frames to finish before the next one starts, which keeps the log
    // in list order.
    for (auto& step : co_list) {
        auto handle = host->StartCoroutine(std::move(step));
        for (int i = 0; i < 10 && engine::RoutineScheduler::Instance().IsRunning(handle); ++i)
            app.Step(1.0f / 60.0f);
    }
    // Six switches give eight tables, since one module may bring several.
    EXPECT_EQ(TablesLoaded(log.Lines()),
              (std::vector<std::string>{"upgrade", "tipgift", "tipguide", "tipnew", "mission", "achievement",
                                        "shop", "spin"}));
    for (const auto& line : log.Lines())
        EXPECT_FALSE(IsErrorText(line)) << line;
    EXPECT_GT(RefUpgrade::cacheMap.Count(), 0u);
    engine::Scene::Active().Clear();
    engine::Log::SetLevel(engine::LogLevel::Warn);
}
