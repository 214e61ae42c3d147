#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/coin/CoinMgr.h"
#include "economy/factory/FactoryDataMgr.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryTuning.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace economy_test {

// Loads a small design into the row caches: three factories, ball rows for levels 1 to 8 and
// layout rows for levels 1 to 8 of each.
void LoadFixtureTables();

// The economy as the launcher builds it, without the launcher: a store in a fresh folder, the
// fixture tables, the global data, the cash and the factory model. Tests set the tuning values
// (FactoryTuning::Current()) before StartFactories().
class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Creates the cash manager (with the old-save "Coin" account in old mode) and the factory model.
    Kestrel::FactoryDataMgr* StartFactories();
    Kestrel::FactoryInfo* Factory(int32_t facID) {
        return Kestrel::FactoryDataMgr::Instance()->FactoryOfID(facID);
    }
    Kestrel::FactoryInfo* Current() { return Kestrel::FactoryDataMgr::Instance()->CurFactoryInfo(); }
    // Sets the global cash to exactly `amount`.
    void SetCash(double amount);
    double Cash() { return Kestrel::CoinMgr::Instance()->mCoin(); }
    // Lets engine time pass (enlargements wait 0.1 s between each other).
    void PassTime(double seconds);
    // Gives the factory `levels.size()` balls of these levels, each resting on the board.
    std::vector<std::shared_ptr<Kestrel::HeroInfo>> AddResting(Kestrel::FactoryInfo* factory,
                                                               const std::vector<int32_t>& levels);
    // Removes every ball of the factory.
    void ClearBoard(Kestrel::FactoryInfo* factory);

    Kestrel::FactoryTuning& Tuning() { return Kestrel::FactoryTuning::Current(); }

    testing_support::TempDir dir;
    engine::LogCapture log;
};

}  // namespace economy_test
