// The desktop overlay of the ad simulator: the card follows the full-screen ad on the screen and
// counts its seconds down, the strip follows a banner, both go when their ad goes.
#include <gtest/gtest.h>

#include "app/AdSimOverlay.h"
#include "engine/bridge/sim/SdkSimulator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {

class AdSimOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        overlay = engine::GameObject::Create("AdSimOverlay");
        overlay->AddComponent<kestrel::AdSimOverlay>()->Bind(&sim);
        Frames(1);
    }
    void TearDown() override {
        engine::Scene::Active().Clear();
        engine::Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(1.0f / 60.0f);
    }
    engine::GameObject* Part(const char* path) const { return overlay->Find(path); }
    bool CardShown() const { return Part("Card")->ActiveSelf(); }
    bool BannerShown() const { return Part("Banner")->ActiveSelf(); }
    std::string Countdown() const {
        return Part("Card/Panel/Countdown")->GetComponent<engine::Text>()->GetText();
    }

    engine::App app;
    engine::SdkSimulator sim;
    engine::GameObject* overlay = nullptr;
};

}  // namespace

TEST_F(AdSimOverlayTest, TheCardFollowsTheFullScreenAdAndCountsDown) {
    EXPECT_FALSE(CardShown());
    sim.Show({7, "rewarded video", engine::Time::GameTime(), engine::Time::GameTime() + 15.0});
    Frames(1);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Countdown(), "15 s");
    Frames(120);  // two seconds with nothing shown or hidden: only the countdown moves
    EXPECT_EQ(Countdown(), "13 s");
    sim.Hide(7);
    Frames(1);
    EXPECT_FALSE(CardShown());
}

TEST_F(AdSimOverlayTest, TheBannerStripComesAndGoesWithItsAdBesideACard) {
    sim.Show({3, "banner", engine::Time::GameTime(), 0.0});
    Frames(1);
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(CardShown());
    sim.Show({4, "interstitial", engine::Time::GameTime(), engine::Time::GameTime() + 5.0});
    Frames(1);
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(CardShown());
    sim.Hide(3);
    Frames(1);
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(CardShown());
    sim.Hide(4);
    Frames(1);
    EXPECT_FALSE(CardShown());
}
