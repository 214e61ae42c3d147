/*
 * Builds the economy for the tests in the order its parts depend on each other. SetUp opens the
 * store, resets the tuning, loads the tables and creates the global managers; StartFactories adds
 * the cash and the factory model later, so a test can change tuning or stored values in between.
 * The remaining helpers bring cash, time and the board to a known state through the game's own
 * calls.
 */
#include "EconomyFixture.h"

#include <fmt/format.h>

#include <string>

#include "economy/boost/BufferMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/noad/NoAdMgr.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "refdata/D2TableMgr.h"
#include "refdata/tables/RefFactory.h"
#include "refdata/tables/RefHero.h"
#include "refdata/tables/RefLayout.h"

using namespace Kestrel;

namespace economy_test {

namespace {

template <class Row>
void LoadText(RefCache<int32_t, Row>& cache, const std::string& name, const std::string& text) {
    TableInfo info = D2TableMgr::LoadTableByText(name, text, 2, 3);
    D2TableMgr::LoadByTable(cache, info);
}

}  // namespace

void LoadFixtureTables() {
    // The caches outlive a single test, so the tables are loaded once and a filled factory cache
    // ends the call.
    if (!RefFactory::cacheMap.Empty()) return;
    LoadText(RefFactory::cacheMap, "factory",
             "note\nIndex\tPrefabName\tFactoryType\n1\tFactory_A\tA\n2\tFactory_B\tB\n3\tFactory_C\tC\n");
    std::string heroes = "note\nHeroID\tFactoryID\tLevel\tPrefabName\tShowPrefab\n";
    std::string layouts = "note\nLayoutID\tFactoryID\tLevel\tPrefabName\n";
    for (int fac = 1; fac <= 3; ++fac)
        for (int level = 1; level <= 8; ++level) {
            // Row ids are factory * 100 + level: factory 2 at level 3 gives 203, Ball_2_3 and
            // Show_2_3.
            heroes += fmt::format("{}\t{}\t{}\tBall_{}_{}\tShow_{}_{}\n", fac * 100 + level, fac, level, fac,
                                  level, fac, level);
            layouts += fmt::format("{}\t{}\t{}\tLayout_{}_{}\n", fac * 100 + level, fac, level, fac, level);
        }
    LoadText(RefHero::cacheMap, "hero", heroes);
    LoadText(RefLayout::cacheMap, "layout", layouts);
}

void EconomyFixture::SetUp() {
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::Time::Reset();
    engine::SettingsStore::Instance().Open(dir.Path());
    // The tuning is shared, so values set by an earlier test are put back to their defaults here.
    FactoryTuning::Current() = FactoryTuning{};
    LoadFixtureTables();
    DataMgr::Instance()->Init("Kestrel");
    NoAdMgr::Create();
    BufferMgr::Create();
    PassTime(1.0);
}

void EconomyFixture::TearDown() {
    engine::SettingsStore::Instance().Close();
}

FactoryDataMgr* EconomyFixture::StartFactories() {
    CoinMgr::Create();
    if (Tuning().mUseOldMode)
        CoinMgr::Instance()->ReplaceGlobalCoin(std::make_unique<DoubleCfgKey>("Coin", 100.0));
    FactoryDataMgr* data = FactoryDataMgr::Create();
    FactoryMgr::Instance()->RegIncome(data);
    FactoryMgr::Instance()->RegFactory(data);
    FactoryMgr::Instance()->RegHero(data);
    return data;
}

void EconomyFixture::SetCash(double amount) {
    // Goes through AddCoin with the difference: from 100 to 250 it adds 150, which also raises the
    // total.
    CoinMgr::Instance()->AddCoin(amount - Cash());
}

void EconomyFixture::PassTime(double seconds) {
    // Time passes in whole steps, so it rounds up: 0.12 s becomes three steps, 0.15 s.
    for (double passed = 0; passed < seconds; passed += 0.05)
        engine::Time::Advance(0.05f);
}

std::vector<std::shared_ptr<HeroInfo>> EconomyFixture::AddResting(FactoryInfo* factory,
                                                                  const std::vector<int32_t>& levels) {
    std::vector<std::shared_ptr<HeroInfo>> added;
    for (int32_t level : levels) {
        auto hero = factory->SummonHero(level);
        EXPECT_TRUE(hero) << "the board is full";
        // On a full board the test is marked as failed and the list returned is shorter than
        // `levels`.
        if (!hero) break;
        hero->mCanMerge = true;
        added.push_back(hero);
    }
    return added;
}

void EconomyFixture::ClearBoard(FactoryInfo* factory) {
    // Works on a copy, since DeleteHero changes mHeros while the loop runs.
    const auto heroes = factory->mHeros;
    for (const auto& hero : heroes)
        factory->DeleteHero(hero);
    factory->mKeyHeroIDs->Save();
}

}  // namespace economy_test
