/*
 * Runs the game headless on a temporary data directory and reads from its output which language
 * each start chose. The pick between runs is made in the test process, through the settings store
 * in that same directory, so the two have to take turns with it.
 */
#include <gtest/gtest.h>

#include "engine/l10n/Localization.h"
#include "engine/l10n/StoredLanguageSetting.h"
#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

using testing_support::RunGame;

namespace {
std::string RunKestrel(const testing_support::TempDir& dir, const std::string& extra = "") {
    // A bad exit code is reported without stopping, so callers still get the output for their own
    // checks.
    auto result = RunGame("--headless --accept-privacy --seconds 1 --data-dir '" + dir.Str() + "' " + extra);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}
}  // namespace

TEST(LanguageRestart, FirstStartIsChinese) {
    testing_support::TempDir dir;
    EXPECT_NE(RunKestrel(dir).find("start-up language Chinese (first start), texts CN"), std::string::npos);
}

TEST(LanguageRestart, APickedLanguageSurvivesRestarts) {
    testing_support::TempDir dir;
    RunKestrel(dir);  // a first run in Chinese
    {
        // The languages window's pick: the runtime makes English current and stores it; the game
        // flushes the store when it quits.
        auto& store = engine::SettingsStore::Instance();
        ASSERT_TRUE(store.Open(dir.Path()));
        auto& runtime = engine::Localization::Instance();
        runtime.SetLanguageSetting(
            engine::MakeStoredLanguageSetting(engine::Localization::kStoredSettingKey));
        ASSERT_TRUE(runtime.SetCurrentLanguage("English"));
        // Closed before the next run opens the same directory.
        store.Close();
    }
    // Two runs, because the first could read the pick properly and still overwrite it on its way
    // out.
    for (int run = 0; run < 2; ++run) {
        std::string output = RunKestrel(dir);
        EXPECT_NE(output.find("start-up language English (picked earlier), texts EN"), std::string::npos)
            << output;
    }
    EXPECT_NE(RunKestrel(dir, "--print-store").find("L10n_Language (text) = English"), std::string::npos);
}
