/*
 * Drives the demo scene by tapping its buttons and checks three outlets: the adapter's call
 * counts, the result label and the log. The fixture puts a ScriptedAdapter into the
 * PlatformManager singleton and opens the scene; a tap then travels from the UI through the
 * manager to the adapter, which answers at once with the next scripted code. Codes must therefore
 * be queued before the tap that uses them. The last test needs no scene and runs without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptedAdapter.h"
#include "adplatform/MetaAdPluginDemo.h"
#include "adplatform/PlatformManager.h"
#include "adplatform/UiHelpers.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

using namespace Kestrel;

namespace {

// The operator's test scene over a scripted platform, tapped through the UI as a person would.
class AdDemoScene : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::App app;
    engine::UiSystem ui{app};
    engine::LogCapture log;
    // Borrowed: after SetUp the PlatformManager singleton owns the adapter, so this pointer is
    // good while that adapter stays installed.
    ad_test::ScriptedAdapter* adapter = nullptr;
    MetaAdPluginDemo* demo = nullptr;

    // The order matters: the adapter is installed and the manager's counters are cleared before
    // the scene opens, so the scene starts on the scripted platform with clickTimes and the ad
    // counts at zero.
    void SetUp() override {
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::SettingsStore::Instance().Open(dir.Path());
        PlatformManager::Instance()->agreeAgreement();
        auto owned = std::make_unique<ad_test::ScriptedAdapter>();
        // Taken before the move, because the unique_ptr is null afterwards.
        adapter = owned.get();
        PlatformManager::Instance()->adapter = std::move(owned);
        ad_test::ResetManager(*PlatformManager::Instance());
        demo = MetaAdPluginDemo::Open();
        ASSERT_NE(demo, nullptr);
        Frames(0.1);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp failed, and demo is null then.
        if (demo) engine::Scene::Active().Destroy(demo->gameObject());
        Frames(0.1);
    }
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6 steps and 0.3 s gives 18,
        // even if the product falls just short of a whole number.
        for (int i = 0, n = int(seconds * 60.0 + 0.5); i < n; ++i)
            app.Step(1.0f / 60.0f);
    }
    // Taps the button's label, which lets the touch through to the button.
    bool Tap(const std::string& path) {
        // A node without a Text child is tapped itself; if neither path exists the tap reports
        // false and no frame runs.
        engine::GameObject* node = demo->gameObject()->Find(path + "/Text");
        if (!node) node = demo->gameObject()->Find(path);
        if (!node) return false;
        const bool taken = ui.Tap(node).mTaken;
        // Gives the scene 12 frames to react before the caller looks. The returned flag says that
        // the touch was taken, not that the button did its work.
        Frames(0.2);
        return taken;
    }
    std::string Result() const { return demo->mResult ? demo->mResult->GetText() : std::string(); }
};

TEST_F(AdDemoScene, EachAdKindFiresByHandAndShowsItsResult) {
    // Consumed front to back: the first tap gets 0 and the message "video 0", the second gets 2
    // and is logged as a failure.
    adapter->video.codes = {0, 2};
    ASSERT_TRUE(Tap("Layout/ShowVideoAdButton"));
    EXPECT_EQ(adapter->video.calls, 1);
    EXPECT_NE(Result().find("code:0, msg:video 0"), std::string::npos) << Result();
    EXPECT_TRUE(log.Contains("code:0, msg:video 0"));
    EXPECT_TRUE(log.Contains("ADTip: 视频广告播放成功"));
    Tap("Layout/ShowVideoAdButton");
    EXPECT_TRUE(log.Contains("ADTip: 视频广告播放失败"));

    adapter->inter.codes = {2};
    Tap("Layout/ShowInterstitialAdButton");
    EXPECT_EQ(adapter->inter.calls, 1);
    EXPECT_NE(Result().find("code:2, msg:inter 2"), std::string::npos) << Result();

    // No codes are queued for this kind, so the adapter answers 0.
    Tap("Layout/ShowCustomAdButton");
    EXPECT_EQ(adapter->custom.calls, 1);
    Tap("Layout/ShowBannerAdButton");
    EXPECT_EQ(PlatformManager::Instance()->mAds.mBannerShows, 1) << "forced, whatever the configuration says";

    // Compared against a baseline, so the taps made earlier in this test cannot upset the count.
    const int32_t clicks = PlatformManager::Instance()->clickTimes;
    Tap("Layout/ClickAd");
    EXPECT_EQ(PlatformManager::Instance()->clickTimes, clicks + 1);
    Tap("Layout/OpenLog");
    ASSERT_NE(PlatformManager::Instance()->logGo, nullptr);
    EXPECT_TRUE(PlatformManager::Instance()->logGo->ActiveSelf());
}

TEST_F(AdDemoScene, TheTypedStrategyRunsAsTheSceneInputAd) {
    ASSERT_NE(demo->mInput, nullptr);
    // The spaces around the commas and the last entry, which names no ad kind, are deliberate
    // input: both real kinds must still run once each. Neither has a script, so both answer 0.
    demo->mInput->SetText("interstitialAd, rewardedAd ,说明");
    Tap("Layout/Ad/ShowAdButton");
    Frames(0.3);
    EXPECT_EQ(adapter->inter.calls, 1);
    EXPECT_EQ(adapter->video.calls, 1);
    EXPECT_TRUE(log.Contains("广告场景:inputAd,策略:interstitialAd, rewardedAd ,说明"));
    EXPECT_NE(Result().find("inputAd  code:0"), std::string::npos) << Result();
}

TEST_F(AdDemoScene, TheFieldAsksForTheKeyboardWhileSelected) {
    engine::GameObject* field = demo->gameObject()->Find("Layout/Ad/InputField");
    ASSERT_NE(field, nullptr);
    // The first tap selects the field and the adapter records it; the second deselects it, which
    // clears the record. The pointer starts out null, so the check between the taps is what proves
    // that the keyboard was asked for.
    ui.Tap(field);
    Frames(0.1);
    EXPECT_EQ(adapter->keyboardFor, field);
    ui.Tap(field);
    Frames(0.1);
    EXPECT_EQ(adapter->keyboardFor, nullptr);
}

TEST_F(AdDemoScene, ShowPrivacyForgetsTheAgreementAndShowsTheDialog) {
    Tap("Layout/ShowPrivacy");
    EXPECT_FALSE(PlatformManager::Instance()->HasAgreement());
    ASSERT_NE(PlatformManager::Instance()->mPrivacyDialog, nullptr);
    EXPECT_FALSE(PlatformManager::Instance()->mPrivacyDialog->IsDestroyed());
}

TEST(SetLogText, CopiesItsOwnLabelIntoTheTarget) {
    engine::GameObject* source = engine::GameObject::Create("source");
    engine::GameObject* target = engine::GameObject::Create("target");
    auto* own = source->AddComponent<engine::Text>();
    auto* other = target->AddComponent<engine::Text>();
    own->SetText("[12:00:00]:line");
    auto* copier = source->AddComponent<SetLogText>();
    // The source text comes from the Text on the copier's own object; only the target has to be
    // assigned, and before the call.
    copier->targetText = other;
    copier->SetTargetText();
    EXPECT_EQ(other->GetText(), "[12:00:00]:line");
}

}  // namespace
