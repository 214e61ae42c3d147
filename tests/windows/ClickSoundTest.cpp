// The click of the game's buttons, heard through the sound manager's play counts: one per tap a
// window's button acts on, none for a tap nothing takes, none for the ad layer's own overlays,
// none with the sound setting off.
#include <gtest/gtest.h>

#include <string_view>

#include "WindowsGame.h"
#include "economy/data/DataMgr.h"
#include "economy/data/GameSounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/sound/SoundMgr.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

uint64_t Clicks() {
    const auto& counts = SoundMgr::Instance()->playCount;
    auto it = counts.find(DataMgr::Instance()->ProjectResPath(GameSounds::kClick));
    return it == counts.end() ? 0 : it->second;
}

class NoVideoClicks : public WindowsGame {
protected:
    void SetUp() override { Start(true); }
};

}  // namespace

TEST_F(WindowsGame, ATapOnAMainWindowButtonClicksOnce) {
    const uint64_t clicks = Clicks();
    ASSERT_TRUE(Tap("MainWindow.btnSttings").mTaken);
    EXPECT_TRUE(IsOpen("SettingsWindow"));
    EXPECT_EQ(Clicks(), clicks + 1);
    Step(0.2);
    EXPECT_EQ(Clicks(), clicks + 1) << "nothing clicks after the tap";

    ASSERT_TRUE(Tap("SettingsWindow.mBtnClose").mTaken);  // another window's button, the same click
    EXPECT_EQ(Clicks(), clicks + 2);
}

TEST_F(NoVideoClicks, ATapNoButtonTakesIsSilent) {
    SetCash(0.0);
    Step(0.6);
    const uint64_t clicks = Clicks();
    engine::UiTapResult tap = Tap("MainWindow.mFreeRunner");  // cost short, no video: disabled
    ASSERT_FALSE(tap.mTaken);
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(WindowsGame, AButtonOutsideTheGameWindowsIsSilent) {
    // An overlay on a canvas of its own, as the ad layer's dialogs and the ad stand-in's card are.
    engine::GameObject* overlay = engine::GameObject::Create("Overlay");
    overlay->AddComponent<engine::RectTransform>()->Stretch();
    overlay->AddComponent<engine::Canvas>()->SetSortOrder(30000);
    engine::GameObject* close = engine::GameObject::Create("btnClose", overlay);
    close->AddComponent<engine::RectTransform>()->Place(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f),
                                                        {200.0f, 200.0f});
    close->AddComponent<engine::Image>();
    int pressed = 0;
    close->AddComponent<engine::Button>()->onClick.AddCallable([&] { ++pressed; });

    const uint64_t clicks = Clicks();
    ui.Layout();
    ASSERT_TRUE(ui.Tap(close).mTaken);
    app.Step(kFrame);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(WindowsGame, WithTheSoundSettingOffTapsAreSilent) {
    ASSERT_TRUE(Tap("MainWindow.btnSttings").mTaken);
    Step(0.5);
    ASSERT_TRUE(Tap("SettingsWindow.mBtnSound").mTaken);
    ASSERT_FALSE(DataMgr::Instance()->mSound());
    const uint64_t clicks = Clicks();
    const uint64_t plays = engine::Audio::PlayCount();

    ASSERT_TRUE(Tap("SettingsWindow.mBtnClose").mTaken);
    Step(0.5);
    ASSERT_TRUE(Tap("MainWindow.btnSttings").mTaken);
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(engine::Audio::PlayCount(), plays) << "nothing at all plays";
}
