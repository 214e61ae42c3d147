/*
 * Follows the display models through the two windows that show them in slots: the choice of looks
 * and the new-level notice. The tests check that a slot holds one model, that the finally chosen
 * one turns, and that closing hands the models back inactive and out of the UI layer. LookGame
 * opens the choice with three looks and can run a re-roll to its end, which moves a highlight over
 * the slots until mStartRandom drops. The selected index, the final-choice effects and the OK
 * button have to agree once it stops.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WindowsGame.h"
#include "adplatform/PlatformManager.h"
#include "economy/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "ui/art/BallsArt.h"
#include "ui/art/WindowArt.h"
#include "ui/core/UiElements.h"
#include "ui/windows/HeroSelectWindow.h"
#include "ui/windows/ModelShowView.h"
#include "ui/windows/NoticeWindows.h"

using namespace Kestrel;
using namespace windows_test;

namespace {

// One path per slot; OpenLooks expects three slots, so the two must change together.
const std::vector<std::string> kLooks = {"Kestrel/Hero/BallShow_Lv1", "Kestrel/Hero/BallShow_Lv2",
                                         "Kestrel/Hero/BallShow_Lv3"};

HeroSelectWindow* Select() {
    return HeroSelectWindow::Instance();
}

bool Turning(const ModelShowView& view) {
    // The tween runs on the container the model hangs under, not on the model, so the container's
    // transform is the one to ask about.
    engine::GameObject* container = view.mModelShowArtView->mModelRotateContainer;
    return engine::TweenDriver::Current()->IsTweening(&container->transform());
}

// The slots that show their final-choice effect.
std::vector<int32_t> FinalSlots() {
    // Collected from the effects on screen and not from mSelecteIndex, so a test can notice when
    // the two disagree.
    std::vector<int32_t> finals;
    for (const auto& view : Select()->mModelShowViews)
        if (Ui::IsShown(view->mModelShowArtView->mFinalSelectEffect)) finals.push_back(view->mIndex);
    return finals;
}

class LookGame : public WindowsGame {
protected:
    void OpenLooks(int32_t level) {
        HeroSelectWindow::OpenWindow(level, kLooks);
        Step(0.4);
        ASSERT_TRUE(IsOpen("HeroSelectWindow"));
        ASSERT_EQ(Select()->mModelShowViews.size(), 3u);
    }
    // Taps the re-roll button and runs the highlight to its end; the seconds it took.
    double Reroll() {
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(Tap("HeroSelectWindow.bntAD").mTaken);
        double seconds = 0.0;
        // The 10 s limit keeps a highlight that never stops from hanging the test.
        while (Select()->mStartRandom && seconds < 10.0) {
            Step(kFrame);
            seconds += kFrame;
        }
        return seconds;
    }
};

class CancelledLookVideoGame : public LookGame {
protected:
    void SetUp() override { Start(false, false, "video_s=2,close_early=1"); }
};

}  // namespace

TEST_F(LookGame, TheLooksShowOneModelEachAndOnlyTheDefaultChoiceTurns) {
    OpenLooks(2);
    for (int round = 0; round < 2; ++round) {  // a second open replaces the models, it does not add
        for (const auto& view : Select()->mModelShowViews) {
            SCOPED_TRACE("slot " + std::to_string(view->mIndex));
            ASSERT_NE(view->mModel, nullptr);
            EXPECT_EQ(view->mModelShowArtView->mModelRotateContainer->Children().size(), 1u);
            EXPECT_EQ(view->mModel->Layer(), 5);
            // Slot 0 is the choice a freshly opened window starts with.
            const bool chosen = view->mIndex == 0;
            EXPECT_EQ(view->mIsSelected(), chosen);
            EXPECT_EQ(view->mIsFinalSelected(), chosen);
            EXPECT_EQ(Ui::IsShown(view->mModelShowArtView->mSelectedEffect), chosen);
            EXPECT_EQ(Turning(*view), chosen);
        }
        Select()->CloseWindow();
        Step(0.4);
        HeroSelectWindow::OpenWindow(2, kLooks);
        Step(0.4);
    }
}

TEST_F(LookGame, AReRollSlowsDownAndAlwaysEndsOnAnotherLook) {
    OpenLooks(3);
    // Fixed seeds make a failure repeatable. Each round starts from the look the previous one
    // ended on, so the re-roll is not tried from slot 0 alone.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        const int32_t before = Select()->mSelecteIndex;
        ASSERT_TRUE(Tap("HeroSelectWindow.bntAD").mTaken);
        ASSERT_TRUE(Select()->mStartRandom);
        // While the highlight runs no slot is final, and OK is disabled so that an unfinished
        // choice cannot be confirmed.
        EXPECT_TRUE(FinalSlots().empty());
        EXPECT_EQ(Tap("HeroSelectWindow.btnOK").mReason, "not interactable");
        log.Clear();
        Step(1.0);
        const size_t firstSecond = log.Count("randomIndex:");
        // Cleared again so that the second count leaves out the first second's entries.
        log.Clear();
        // Starts at 1.0 for the second already stepped, so the bounds of 2.0 and 2.5 s apply to
        // the whole run.
        double seconds = 1.0;
        while (Select()->mStartRandom && seconds < 10.0) {
            Step(kFrame);
            seconds += kFrame;
        }
        const size_t rest = log.Count("randomIndex:");
        EXPECT_GE(seconds, 2.0);
        EXPECT_LT(seconds, 2.5);
        // The rest lasts at least as long as the first second, so a steady highlight would log no
        // fewer entries in it. Fewer entries prove the slowdown.
        EXPECT_GT(firstSecond, rest) << "the highlight slows down";
        EXPECT_NE(Select()->mSelecteIndex, before);
        EXPECT_EQ(FinalSlots(), std::vector<int32_t>{Select()->mSelecteIndex});
        EXPECT_TRUE(Select()->mHeroSelectArtWin->btnOK->Interactable());
    }
}

TEST_F(LookGame, OKReportsTheChosenLookAndReturnsTheModels) {
    OpenLooks(2);
    Reroll();
    const int32_t chosen = Select()->mSelecteIndex;
    const int balls = Factory()->HeroCountOfLevel(2);
    // Kept here because the slots drop their pointers on closing. The models are deactivated, not
    // destroyed, so they can still be examined afterwards.
    std::vector<engine::GameObject*> models;
    for (const auto& view : Select()->mModelShowViews)
        models.push_back(view->mModel);
    ASSERT_TRUE(Tap("HeroSelectWindow.btnOK").mTaken);
    Step(0.4);
    EXPECT_FALSE(IsOpen("HeroSelectWindow"));
    // The factory stores the look of a level as the index of the chosen slot.
    EXPECT_EQ(int32_t(Factory()->GetHeroLevelType(2)), chosen);
    // OK also puts a ball of that level on the board.
    EXPECT_EQ(Factory()->HeroCountOfLevel(2), balls + 1);
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(Select()->mModelShowViews[i]->mModel, nullptr);
        EXPECT_TRUE(
            Select()->mModelShowViews[i]->mModelShowArtView->mModelRotateContainer->Children().empty());
        EXPECT_FALSE(models[i]->ActiveSelf());
        EXPECT_EQ(models[i]->Layer(), 0);  // back on the first layer, out of the UI
    }
}

TEST_F(CancelledLookVideoGame, AReRollVideoClosedEarlyKeepsTheChoice) {
    OpenLooks(2);
    const int videos = PlatformManager::Instance()->videoCount;
    ASSERT_TRUE(Tap("HeroSelectWindow.bntAD").mTaken);
    Step(8.0);
    EXPECT_EQ(PlatformManager::Instance()->videoCount, videos + 1);
    EXPECT_FALSE(Select()->mStartRandom);
    // The choice is still the one the window opened with, and it remains final, so OK stays
    // usable.
    EXPECT_EQ(Select()->mSelecteIndex, 0);
    EXPECT_EQ(FinalSlots(), std::vector<int32_t>{0});
    EXPECT_TRUE(Select()->mHeroSelectArtWin->btnOK->Interactable());
}

TEST_F(WindowsGame, TheNewLevelNoticeTurnsItsModelAsTheFinalChoiceAndOKReturnsIt) {
    NewFloorWindow::OpenWindow(2, "Kestrel/Hero/BallShow_Lv2", 14.0, false);
    Step(0.4);
    ASSERT_TRUE(IsOpen("NewFloorWindow"));
    // The slot outlives the closing of its window and is read again after OK.
    ModelShowView& slot = *NewFloorWindow::Instance()->mModelShowView;
    ASSERT_NE(slot.mModel, nullptr);
    engine::GameObject* model = slot.mModel;
    EXPECT_TRUE(model->ActiveInHierarchy());
    EXPECT_TRUE(slot.mIsFinalSelected());
    EXPECT_TRUE(Ui::IsShown(slot.mModelShowArtView->mFinalSelectEffect));
    EXPECT_TRUE(Turning(slot));
    ASSERT_TRUE(Tap("NewFloorWindow.btnOK").mTaken);
    Step(0.4);
    EXPECT_FALSE(IsOpen("NewFloorWindow"));
    EXPECT_EQ(slot.mModel, nullptr);
    EXPECT_FALSE(model->ActiveSelf());
    // The turn has to end with the model's return, or the empty container would go on turning.
    EXPECT_FALSE(Turning(slot));
}
