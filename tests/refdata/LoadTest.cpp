/*
 * Runs the table loading steps as coroutines on a host component and checks the caches they fill.
 * The good cases use the built assets; the bad ones use an unknown path or a broken file written
 * to a temporary directory. Besides the row counts, the tests look at the log and at the pending
 * counter, which has to return to zero or a loading screen could wait forever. The core tables go
 * into static caches, while the other tests load into local ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "refdata/BaseRefDataMgr.h"
#include "refdata/RefDataLoaders.h"
#include "refdata/tables/RefAchievement.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"
#include "refdata/tables/RefMission.h"
#include "refdata/tables/RefShop.h"
#include "refdata/tables/RefSpin.h"
#include "refdata/tables/RefTipGift.h"
#include "refdata/tables/RefTipGuide.h"
#include "refdata/tables/RefTipNew.h"
#include "refdata/tables/RefUpgrade.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

struct Host : engine::Component {};

class TableLoading : public ::testing::Test {
protected:
    engine::App app;
    // Initialised after app, since members are built in declaration order; the coroutines need
    // this component to run on.
    Host* host = engine::GameObject::Create("launcher")->AddComponent<Host>();
    void TearDown() override {
        engine::Scene::Active().Clear();
        // One test points the root at a temporary directory. Restoring it here works even when
        // that test stops early, and keeps later tests on the real assets.
        engine::Resources::SetRoot(KESTREL_BUILD_ASSETS);
    }
    // Starts the step and returns how many frames it ran past its first run.
    int Run(engine::Routine step) {
        // A result of 0 means the step had already finished when StartCoroutine returned. A result
        // of 100 means the limit was reached, so a stuck step cannot hang the test run.
        auto handle = host->StartCoroutine(std::move(step));
        int frames = 0;
        while (engine::RoutineScheduler::Instance().IsRunning(handle) && frames < 100) {
            app.Step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(TableLoading, DefaultPathsFollowTheClassName) {
    // The path is the class name without its Ref prefix, in lower case: RefTipGuide becomes
    // refdata/tipguide, with no separator between the words.
    EXPECT_EQ(BaseRefDataMgr::DefaultPath<RefFactory>(), "refdata/factory");
    EXPECT_EQ(BaseRefDataMgr::DefaultPath<RefTipGuide>(), "refdata/tipguide");
    EXPECT_EQ(BaseRefDataMgr::DefaultPath<RefAchievement>(), "refdata/achievement");
}

TEST_F(TableLoading, CoreTablesLoadInOrderWithoutErrors) {
    // The core caches are static and shared by the whole process. Once another test has filled
    // them, the checks that a later cache is still empty would fail.
    if (!RefFactory::cacheMap.Empty()) GTEST_SKIP() << "the core tables were already loaded in this process";
    engine::LogCapture capture;
    auto steps = RefDataLoaders::CoreTables();
    // Must stop the test on a wrong size, because the steps are indexed below.
    ASSERT_EQ(steps.size(), 3u);
    // Each step fills exactly its own cache, in the order factories, balls, layouts.
    EXPECT_EQ(Run(std::move(steps[0])), 0);
    EXPECT_EQ(RefFactory::cacheMap.Count(), 3u);
    EXPECT_TRUE(RefHero::cacheMap.Empty());
    EXPECT_EQ(Run(std::move(steps[1])), 0);
    EXPECT_EQ(RefHero::cacheMap.Count(), 24u);
    EXPECT_TRUE(RefLayout::cacheMap.Empty());
    EXPECT_EQ(Run(std::move(steps[2])), 0);
    EXPECT_EQ(RefLayout::cacheMap.Count(), 24u);
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);
    // The capture should be empty, so each line found is reported as its own failure with its
    // text.
    for (const auto& line : capture.Lines())
        ADD_FAILURE() << "unexpected log line: " << line;
}

TEST_F(TableLoading, EveryModuleTableLoadsCleanly) {
    engine::LogCapture capture;
    // Local caches, so the static ones of these tables are left as they were for other tests.
    RefCache<int32_t, RefUpgrade> upgrades;
    RefCache<int32_t, RefMission> missions;
    RefCache<int32_t, RefAchievement> achievements;
    RefCache<int32_t, RefShop> shop;
    RefCache<int32_t, RefSpin> spin;
    RefCache<int32_t, RefTipGift> gifts;
    RefCache<int32_t, RefTipGuide> guides;
    RefCache<int32_t, RefTipNew> news;
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefUpgrade>(upgrades));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefMission>(missions));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefAchievement>(achievements));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefShop>(shop));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefSpin>(spin));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefTipGift>(gifts));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefTipGuide>(guides));
    Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefTipNew>(news));
    // Checked separately from the log, because a table without rows might load without a message.
    for (size_t count : {upgrades.Count(), missions.Count(), achievements.Count(), shop.Count(), spin.Count(),
                         gifts.Count(), guides.Count(), news.Count()})
        EXPECT_GT(count, 0u);
    for (const auto& line : capture.Lines())
        ADD_FAILURE() << "unexpected log line: " << line;
    // What the module managers rely on: a cash and a gold gift, every guide type, weights that draw.
    bool cash = false, gold = false;
    // The flags gather over all rows, so the two gift types may appear in any order and more than
    // once.
    for (const auto& [key, row] : gifts) {
        cash |= row->TipGiftType == TipGiftType::Cash;
        gold |= row->TipGiftType == TipGiftType::GoldProduct;
    }
    EXPECT_TRUE(cash && gold);
    EXPECT_EQ(guides.Count(), 5u);
    int32_t weights = 0;
    for (const auto& [key, row] : spin)
        weights += row->Probability;
    // A weighted draw needs a positive total; with a sum of 0 there would be nothing to choose
    // from.
    EXPECT_GT(weights, 0);
    for (const auto& [key, row] : upgrades)
        EXPECT_GT(row->Max, 0) << key;
}

TEST_F(TableLoading, MissingTableGivesAnEmptyCacheAndTheStepStillEnds) {
    engine::LogCapture capture;
    RefCache<int32_t, RefShop> cache;
    // The explicit path replaces the one derived from the class name. The failure is logged, and
    // the step still ends without waiting a frame.
    EXPECT_EQ(
        Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefShop>(cache, std::string("refdata/nosuchtable"))), 0);
    EXPECT_TRUE(cache.Empty());
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);
    EXPECT_TRUE(capture.Contains("Failed Load_RefData from refdata/nosuchtable"));
}

TEST_F(TableLoading, BadRowsNeverHoldUpTheLoadingStep) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "refdata");
    // Physical lines: 1 note, 2 header, 3 row 1, 4 blank, 5 a lone x, 6 and 7 two rows with key 2.
    // The temporary stream is destroyed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir.Path() / "refdata" / "factory.txt")
        << "note\r\nIndex\tPrefabName\r\n1\tA\r\n\r\nx\r\n2\tB\r\n2\tC\r\n";  // no FactoryType column at all
    engine::Resources::SetRoot(dir.Path());
    engine::LogCapture capture;
    RefCache<int32_t, RefFactory> cache;
    EXPECT_EQ(Run(BaseRefDataMgr::Co_LoadGeneric<int32_t, RefFactory>(cache)), 0);
    // Without a FactoryType column no row can be converted, so even the well-formed lines are
    // dropped, and the cache stays empty.
    EXPECT_TRUE(cache.Empty());
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);
    EXPECT_TRUE(capture.Contains("这是一个空行,表:factory , 行:5"));
    EXPECT_TRUE(capture.Contains("键:2 , 行:7"));
    EXPECT_TRUE(capture.Contains("factory表第3行解析错误"));
}

TEST_F(TableLoading, IconsResolveOnlyInsideTheAssetRoot) {
    RefTipNew row;
    row.IconStr = "Icon_Nothing_Here";
    // A name with no matching asset gives an empty result rather than a failure.
    EXPECT_FALSE(row.Icon());
    engine::LogCapture capture;
    // A path that climbs out of the asset root is refused with a message, and the result is just
    // as empty as for an unknown name.
    row.IconStr = "../../../etc/passwd";
    EXPECT_FALSE(row.Icon());
    EXPECT_TRUE(capture.Contains("resource path refused"));
    RefTipGuide guide;
    guide.TitleIconStr = "Title_Missing";
    EXPECT_FALSE(guide.TitleIcon());
}
