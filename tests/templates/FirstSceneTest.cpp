/*
 * Checks that the opening scene is built from its template and starts up. One test builds the
 * scene inside the test process, compares its objects and values with what is expected, then steps
 * the app until the launch object reports that it is ready. The other runs the whole game headless
 * and reads its exit code and output. Both keep their data in a temporary folder, so values saved
 * by an earlier run cannot change the result.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/launch/GameLaunch.h"
#include "economy/data/DataMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "framework/numbers/FrameworkUtil.h"
#include "framework/sound/MainSound.h"
#include "framework/sound/SoundMgr.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

TEST(FirstScene, ComesFromItsTemplateWithTheSceneValues) {
    testing_support::TempDir dir;
    engine::SettingsStore::Instance().Open(dir.Path());
    engine::App app;
    // The capture starts before the scene is built, so a template problem logged during the build
    // is seen below.
    engine::LogCapture log;
    kestrel::CommandLine cmd;
    cmd.headless = true;
    cmd.acceptPrivacy = true;
    kestrel::BuildFirstScene(cmd);
    EXPECT_FALSE(log.Contains("Template \"Scenes/Main\""));  // no problem reported

    engine::GameObject* root = engine::Scene::Active().FindRoot("Main");
    ASSERT_TRUE(root);
    GameLaunch* launch = GameLaunch::Instance();
    EXPECT_EQ(launch->gameObject()->Parent(), root);
    EXPECT_EQ(launch->mProjectShortName, "Kestrel");
    GameLaunch defaults;  // the template repeats the construction values
    // Compared with a fresh object instead of written numbers, so a default changed in the class
    // but not in the template fails here.
    EXPECT_EQ(launch->mBaseLayoutUnlockCosts, defaults.mBaseLayoutUnlockCosts);
    EXPECT_EQ(launch->mBaseHeroPrice, defaults.mBaseHeroPrice);
    EXPECT_EQ(launch->mHeroMaxLevelRelateType, defaults.mHeroMaxLevelRelateType);
    EXPECT_EQ(launch->mHeroSummonLevelRelateType, defaults.mHeroSummonLevelRelateType);
    EXPECT_EQ(launch->mBaseFacUnlockCost, defaults.mBaseFacUnlockCost);
    EXPECT_EQ(launch->mMergeFlyTime, defaults.mMergeFlyTime);
    EXPECT_EQ(launch->mUseOldMode, defaults.mUseOldMode);

    EXPECT_EQ(DataMgr::Instance()->gameObject()->Parent(), root);
    SoundMgr* sound = SoundMgr::Instance();
    ASSERT_TRUE(sound->soundSource);
    EXPECT_EQ(sound->soundSource->gameObject(), sound->gameObject());

    engine::GameObject* music = root->Find("MainSound");
    ASSERT_TRUE(music);
    auto* loop = music->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(loop && loop->clip());
    EXPECT_EQ(loop->clip()->Path(), "Kestrel/Sounds/bgloop");
    EXPECT_EQ(music->GetComponent<MainSound>()->mAudioSource, loop);

    // At most 600 steps of 1/60 s, ten seconds of game time: a launch that does not finish fails
    // the check after the loop instead of hanging the test.
    for (int i = 0; i < 600 && !launch->inited; ++i)
        app.Step(1.0f / 60);
    EXPECT_TRUE(launch->inited);
    EXPECT_TRUE(loop->isPlaying());  // the sound setting is on by default
    EXPECT_EQ(DataMgr::Instance()->mProjectShortName, "Kestrel");

    // The first scene shows small amounts with their decimals: 0.13/s, not the ceiling's 1/s.
    EXPECT_TRUE(DataMgr::Instance()->mShowDecimal);
    // The third decimal is cut, not rounded up. With decimals off the same amount becomes 13,
    // while 1234 is still shortened with its decimals.
    EXPECT_EQ(FrameworkUtil::ShortStr(12.345), "12.34");
    EXPECT_EQ(FrameworkUtil::ShortStr(0.13), "0.13");
    DataMgr::Instance()->mShowDecimal = false;
    EXPECT_EQ(FrameworkUtil::ShortStr(12.345), "13");
    EXPECT_EQ(FrameworkUtil::ShortStr(1234.0f), "1.23K");
    engine::SettingsStore::Instance().Close();
}

TEST(FirstScene, HeadlessStartUpBuildsItFromTheTemplate) {
    testing_support::TempDir dir;
    auto run =
        testing_support::RunGame("--headless --seconds 1 --accept-privacy --data-dir '" + dir.Str() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The object count is part of the expected text, so adding an object to the template means
    // changing the 11 here too.
    EXPECT_NE(run.output.find("first scene built from template Scenes/Main (11 objects, 0 problems)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("audio: no sound device"), std::string::npos);  // headless: the null device
    EXPECT_NE(run.output.find("Play Sound"), std::string::npos);
}

}  // namespace
