/*
 * Checks how FreeBtn turns a check result into a state and a cost text, how OrnButton tells a
 * click from a hold and a double click, and how a pooled effect returns after its delay. The
 * FreeBtn and effect tests run inside the whole game. OrnButtonTest builds a bare scene instead,
 * steps the app itself and counts the button's callbacks in its own fields.
 */
#include <gtest/gtest.h>

#include "WindowsGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "ui/art/ButtonArt.h"
#include "ui/buttons/DelayClearModel.h"
#include "ui/buttons/FreeBtn.h"
#include "ui/buttons/OrnButton.h"
#include "ui/core/UIRootTwoD.h"
#include "ui/windows/MainWindow.h"

using namespace Kestrel;
using namespace windows_test;

TEST_F(WindowsGame, ACostButtonShowsWhatItsCheckAllows) {
    struct Case {
        const char* name;
        CheckResult check;
        bool forceDisableAD;
        const char* state;
        const char* cost;
    };
    // The two rows short of coins differ in forceDisableAD alone, which turns "video" into
    // "disabled". A waiting button still shows its price, 1500 as "1.5K", while one at the limit
    // shows MAX instead. A null cost leaves the text of the hidden button unchecked.
    const Case cases[] = {
        {"payable", CheckResult::DefaultSuccess, false, "cash", "1.5K"},
        {"short, video ready", CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough), false, "video",
         "1.5K"},
        {"short, daily videos used up", CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough), true,
         "disabled", "1.5K"},
        {"at the limit", CheckResult::BuildFail(CheckStatus::Fail_MAX), false, "max", "MAX"},
        {"waiting", CheckResult::BuildFail(CheckStatus::Fail_Wait), false, "disabled", "1.5K"},
        {"locked", CheckResult::BuildFail(CheckStatus::Fail_Locked), false, "hidden", nullptr},
    };
    FreeBtn& button = *MainWindow::Instance()->mFreeLayout;
    for (const Case& c : cases) {
        // The game is not stepped between this call and the checks, so no refresh of its own can
        // replace the state under test.
        button.RefreshAD(c.check, 1500.0, c.forceDisableAD, CommonAdType::CommonAD_Size);
        EXPECT_EQ(button.StateName(), c.state) << c.name;
        if (c.cost) {
            EXPECT_EQ(button.mFreeBtnArtView->txtCost->GetText(), c.cost) << c.name;
        }
        // The std::string makes this a comparison of characters; two const char pointers would be
        // compared by address.
        EXPECT_EQ(button.mFreeBtnArtView->goADInfo->ActiveSelf(), std::string(c.state) == "video") << c.name;
    }
}

namespace {

// A bare scene with the UI root and one OrnButton on it.
class OrnButtonTest : public ::testing::Test {
protected:
    // Must stay declared before tweens and ui: both are built from it, and members are destroyed
    // in reverse order, so app goes last.
    engine::App app;
    engine::TweenDriver tweens{app};
    engine::UiSystem ui{app};
    OrnButton* button = nullptr;
    int clicks = 0, longPresses = 0, ticks = 0, doubles = 0;

    void SetUp() override {
        engine::RegisterUiComponents();
        UIRootTwoD* root = UIRootTwoD::EnsureInstance();
        engine::GameObject* go = engine::GameObject::Create("Orn", root->normalCanvas);
        go->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                         {200, 100});
        go->AddComponent<engine::Image>();
        button = go->AddComponent<OrnButton>();
        button->onClick.AddCallable([this] { ++clicks; });
        button->onLongPress().AddCallable([this] { ++longPresses; });
        button->onLongPressTick().AddCallable([this] { ++ticks; });
        button->OnDoubleClick().AddCallable([this] { ++doubles; });
        Run(0.05f);
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed float, so Run(0.1f) takes 6 frames and
        // not a seventh.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            app.Step(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(OrnButtonTest, AHoldFiresOneLongPressThenTicksAndNoClick) {
    // Holds the button for 1.0 s; the runs below look at it before, during and after the hold.
    ASSERT_TRUE(ui.Tap(button->gameObject(), 1.0f).mTaken);
    Run(0.55f);
    // Nothing at 0.55 s and one long press by 0.65 s puts the threshold between the two.
    EXPECT_EQ(longPresses, 0);
    EXPECT_LT(button->gameObject()->transform().LocalScale().x, 1.0f);  // pressed in
    Run(0.1f);
    EXPECT_EQ(longPresses, 1);
    const int ticksAtLongPress = ticks;
    // The first tick comes together with the long press, so later ticks are counted from here.
    EXPECT_EQ(ticksAtLongPress, 1);
    Run(0.3f);
    EXPECT_NEAR(ticks - ticksAtLongPress, 3, 1);  // one every 0.1 s
    Run(0.3f);                                    // released at 1.0 s
    // The runs add up to 1.25 s, past the release, so the tick count must stay frozen from now on.
    const int ticksAtRelease = ticks;
    Run(0.3f);
    EXPECT_EQ(ticks, ticksAtRelease);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button->gameObject()->transform().LocalScale().x, 1.0f);
}

TEST_F(OrnButtonTest, AShortTapClicksOnce) {
    ASSERT_TRUE(ui.Tap(button->gameObject()).mTaken);
    Run(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longPresses, 0);
}

TEST_F(OrnButtonTest, WithDoubleClickOnlyTheSecondOfTwoQuickClicksCounts) {
    button->mEnableDoubleClick = true;
    ui.Tap(button->gameObject());
    Run(0.1f);
    EXPECT_EQ(doubles, 0);
    ui.Tap(button->gameObject());
    Run(0.1f);
    EXPECT_EQ(doubles, 1);
    // The first tap must not fall back to a plain click either.
    EXPECT_EQ(clicks, 0);
}

TEST_F(OrnButtonTest, ANonInteractableButtonIgnoresTaps) {
    button->SetInteractable(false);
    EXPECT_FALSE(ui.Tap(button->gameObject()).mTaken);
    Run(0.1f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowsGame, APooledEffectGoesBackToThePoolAfterItsDelay) {
    engine::GameObject* effect = DelayClearModel::PlayEffect("Particle/FxFly", glm::vec3(1, 2, 3), 0.5f);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(effect->transform().Position(), glm::vec3(1, 2, 3));
    // The delay is 0.5 s: the effect is still active after 0.4 s and gone after 0.6 s.
    Step(0.4);
    EXPECT_TRUE(effect->ActiveSelf());
    Step(0.2);
    EXPECT_FALSE(effect->ActiveSelf());
    // The pool hands the same object out again.
    EXPECT_EQ(DelayClearModel::PlayEffect("Particle/FxFly", glm::vec3(0), 0.5f), effect);
}
