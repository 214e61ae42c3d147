#pragma once

#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "framework/save/CfgPublicData.h"
#include "support/TempDir.h"

namespace save_test {

// The process-wide store on a fresh data folder. Restart() does what quitting and starting the game
// again does to saved values: flush, close, forget the registry, reopen the same folder.
class SavedValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Store().Open(mDir.Path())); }
    void TearDown() override { Store().Close(); }

    static engine::SettingsStore& Store() { return engine::SettingsStore::Instance(); }

    void Restart() {
        ASSERT_TRUE(Store().Flush());
        Store().Close();
        auto& registry = Kestrel::CfgPublicData::mCfgKeys;
        while (!registry.empty())
            registry.Remove(registry.Keys().front());
        ASSERT_TRUE(Store().Open(mDir.Path()));
    }

    testing_support::TempDir mDir;
};

}  // namespace save_test
