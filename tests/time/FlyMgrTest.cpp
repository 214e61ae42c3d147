/*
 * Tests the flying bonus and the reward buttons that follow it. Game time passes through the
 * fixture's frames, each of which calls the manager's update, and two recorders collect the
 * notices it broadcasts. The bonus runs on a sixty-second count that pauses while one is on
 * screen; each button has its own fifteen-second countdown. Room on the board and the switch that
 * turns reward videos off decide what may be offered.
 */
#include <gtest/gtest.h>

#include "economy/data/DataMgr.h"
#include "economy/fly/FlyMgr.h"
#include "framework/events/GameEvents.h"
#include "time/TimeFixture.h"

using namespace Kestrel;
using time_test::Recorder;

namespace {

class FlyMgrTest : public time_test::TimeTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Tick adds to the ticker created there.
        TimeTest::SetUp();
        DataMgr::Instance();
        FlyMgr::Create();
        Tick<FlyMgr>();
        // The check reads boardFull at each call, so a test can fill the board halfway through a
        // countdown.
        fly()->mFuncCheckAddHero = [this] { return !boardFull; };
    }
    FlyMgr* fly() { return FlyMgr::Instance(); }
    // Dereferences the result directly, so it is meant only for types that have a button.
    FlyBtnLogic& Button(FlyRewardType type) { return *fly()->FlyBtnLogicOf(type); }

    bool boardFull = false;
    Recorder<LGEventShowFlyReward> flights;
    Recorder<LGEventShowFlyBtn> buttons;
};

}  // namespace

TEST_F(FlyMgrTest, OneButtonLogicPerRewardTypeInOrder) {
    std::vector<FlyRewardType> types;
    for (const auto& logic : fly()->mFlyBtnLogics) {
        ASSERT_NE(logic, nullptr);
        types.push_back(logic->mFlyRewardType);
        EXPECT_EQ(fly()->FlyBtnLogicOf(logic->mFlyRewardType), logic.get());
    }
    EXPECT_EQ(types, (std::vector<FlyRewardType>{FlyRewardType::AddHero, FlyRewardType::AutoCollect,
                                                 FlyRewardType::Boost, FlyRewardType::Coin,
                                                 FlyRewardType::Profit, FlyRewardType::SpecialHero}));
}

TEST_F(FlyMgrTest, TheFirstBonusAppearsAtSixtySecondsAndNoneWhileOneIsOnScreen) {
    // Frames last 0.25 s, which a float holds exactly, so the times add up without drift: 239
    // frames reach 59.75 s and the next one lands on 60.
    Run(59.75);
    EXPECT_EQ(flights.Count(), 0u);
    Run(0.25);
    EXPECT_EQ(flights.Count(), 1u);
    EXPECT_TRUE(fly()->IsShowFly);
    Run(200);
    EXPECT_EQ(flights.Count(), 1u);  // the count stands still while it is on screen
    fly()->IsShowFly = false;        // the bonus window hides it
    // Hiding the bonus starts a whole new interval; the 200 seconds it was on screen do not
    // shorten the wait.
    Run(59.75);
    EXPECT_EQ(flights.Count(), 1u);
    Run(0.25);
    EXPECT_EQ(flights.Count(), 2u);
}

TEST_F(FlyMgrTest, OnlyTheAddHeroButtonDependsOnRoomOnTheBoard) {
    boardFull = true;
    for (const auto& [type, name] : EnumNames<FlyRewardType>::kEntries) {
        SCOPED_TRACE(std::string(name));
        // Cleared for each type, so the count below belongs to this button alone.
        buttons.seen.clear();
        fly()->OpenFlyBtn(type);
        const bool expectShown = type != FlyRewardType::AddHero;
        EXPECT_EQ(Button(type).IsShowFlyBtn, expectShown);
        EXPECT_EQ(buttons.Count(), expectShown ? 1u : 0u);
        EXPECT_EQ(fly()->IsFlyTypeEnable(type), expectShown);
    }
    EXPECT_TRUE(log.Contains("FlyMgr IsFlyTypeEnable false AddHero"));
    // The board is still full here, so the changed answer comes from the missing check alone.
    fly()->mFuncCheckAddHero = nullptr;  // without the test every type is offered
    EXPECT_TRUE(fly()->IsFlyTypeEnable(FlyRewardType::AddHero));
}

TEST_F(FlyMgrTest, AButtonLivesFifteenSecondsAndDecliningAgainKeepsItsCountdown) {
    fly()->OpenFlyBtn(FlyRewardType::Coin);
    ASSERT_EQ(buttons.Count(), 1u);
    EXPECT_TRUE(buttons.seen[0].mIsOpen);
    EXPECT_EQ(buttons.seen[0].mFlyRewardType, FlyRewardType::Coin);
    Run(10);
    fly()->OpenFlyBtn(FlyRewardType::Coin);
    EXPECT_EQ(buttons.Count(), 1u);
    // 15 s less the 10 s already passed. Had the second call restarted the countdown, 15 would be
    // left.
    EXPECT_FLOAT_EQ(Button(FlyRewardType::Coin).mFlyBtnLeftTime(), 5.0f);
    Run(4.75);
    EXPECT_TRUE(Button(FlyRewardType::Coin).IsShowFlyBtn);
    Run(0.25);
    EXPECT_FALSE(Button(FlyRewardType::Coin).IsShowFlyBtn);
    EXPECT_FLOAT_EQ(Button(FlyRewardType::Coin).mFlyBtnLeftTime(), 0.0f);
    ASSERT_EQ(buttons.Count(), 2u);
    EXPECT_FALSE(buttons.seen[1].mIsOpen);
}

TEST_F(FlyMgrTest, AnAddHeroButtonClosesAsSoonAsTheBoardIsFull) {
    fly()->OpenFlyBtn(FlyRewardType::AddHero);
    Run(3);
    EXPECT_TRUE(Button(FlyRewardType::AddHero).IsShowFlyBtn);
    boardFull = true;
    // One frame is enough: the button closes at 3.25 s, long before its fifteen seconds are over,
    // because the update asks about room while the button is open.
    Run(0.25);
    EXPECT_FALSE(Button(FlyRewardType::AddHero).IsShowFlyBtn);
    ASSERT_EQ(buttons.Count(), 2u);
    EXPECT_FALSE(buttons.seen[1].mIsOpen);
}

TEST_F(FlyMgrTest, AClaimedOfferClosesItsButton) {
    fly()->OpenFlyBtn(FlyRewardType::Profit);
    Run(2);
    fly()->CloseFlyBtn(FlyRewardType::Profit);
    EXPECT_FALSE(Button(FlyRewardType::Profit).IsShowFlyBtn);
    EXPECT_FLOAT_EQ(Button(FlyRewardType::Profit).mFlyBtnPassTime, 0.0f);
    // Closing set the passed time back to 0; otherwise the new offer would begin with 13 s left.
    fly()->OpenFlyBtn(FlyRewardType::Profit);  // a new offer starts a fresh countdown
    EXPECT_FLOAT_EQ(Button(FlyRewardType::Profit).mFlyBtnLeftTime(), 15.0f);
}

TEST_F(FlyMgrTest, AValueOutsideTheEnumerationIsRefused) {
    const auto bogus = static_cast<FlyRewardType>(42);
    fly()->OpenFlyBtn(bogus);
    fly()->CloseFlyBtn(bogus);
    EXPECT_EQ(buttons.Count(), 0u);
    // One message for each of the two calls, opening and closing.
    EXPECT_EQ(log.Count("FlyMgr has no button of reward type 42"), 2u);
}

TEST_F(FlyMgrTest, WithoutVideosNoBonusFliesAndNoRewardButtonOpens) {
    // The switch is static, so the destructor turns it back however the test ends; left on, it
    // would silence the offers in later tests of the same process.
    struct VideosOff {
        VideosOff() { DataMgr::sRewardVideosOff = true; }
        ~VideosOff() { DataMgr::sRewardVideosOff = false; }
    } videosOff;
    // More than three full intervals, so a bonus that was merely late would still show up.
    Run(200);
    EXPECT_EQ(flights.Count(), 0u);
    EXPECT_FALSE(fly()->IsShowFly);
    fly()->OpenFlyBtn(FlyRewardType::Coin);
    EXPECT_EQ(buttons.Count(), 0u);
    EXPECT_FALSE(Button(FlyRewardType::Coin).IsShowFlyBtn);
}
