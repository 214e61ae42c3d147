/*
 * Tests the prize wheel: how a number picks a prize, what a random draw may return, and what each
 * kind of prize pays. The wheels are put together by the fixture from short prize lists, so the
 * weights are known to the test. Coin prizes depend on the registered income, which a test may
 * change while it runs; payments are checked as changes in cash and diamonds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/coin/CoinMgr.h"
#include "economy/data/DataMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/modules/SpinMgr.h"
#include "time/TimeFixture.h"

using namespace Kestrel;

namespace {

// Unlike a fixed income, perSec can be changed in the middle of a test, and the next question
// about the income sees it.
struct SetIncome : IModeIncome {
    double IncomeBasePerSec() override { return perSec; }
    double perSec = 5.0;
};

// A wheel made of the given prizes (type, value, weight), indexed 1, 2, 3, … in that order.
class SpinMgrTest : public time_test::TimeTest {
protected:
    struct Prize {
        RewardType type;
        int32_t value;
        int32_t weight;
    };

    void SetUp() override {
        TimeTest::SetUp();
        DataMgr::Instance()->Init("Kestrel");
        CoinMgr::Create();
        FactoryMgr::Instance()->RegIncome(&income);
    }
    void TearDown() override {
        // Unregistered here because the income object is a member of the fixture and ends with it.
        FactoryMgr::Instance()->RegIncome(nullptr);
        TimeTest::TearDown();
    }

    // Fills the wheel's list and its total by hand, and both must agree for a draw to work. A
    // negative weight adds nothing to the total.
    SpinMgr Wheel(const std::vector<Prize>& prizes) {
        SpinMgr wheel;
        int32_t index = 0;
        for (const Prize& p : prizes) {
            auto row = std::make_shared<RefSpin>();
            row->Index = ++index;
            row->RewardType = p.type;
            row->Value = p.value;
            row->Probability = p.weight;
            wheel.infoList.emplace_back(row);
            wheel.totalProbability += std::max(0, p.weight);
        }
        return wheel;
    }

    SetIncome income;
};

}  // namespace

TEST_F(SpinMgrTest, TheDrawFollowsTheRunningWeights) {
    struct Case {
        std::vector<Prize> prizes;
        int32_t r;
        int32_t drawn;
    };
    // The weights 1, 1, 2 give running sums 1, 2, 4, and the first prize whose sum reaches r is
    // drawn: r = 2 stops at the second, r = 3 passes it and takes the third.
    const std::vector<Case> cases = {
        {{{RewardType::Coin, 30, 1}, {RewardType::Coin, 60, 1}, {RewardType::Diamond, 5, 2}}, 1, 1},
        {{{RewardType::Coin, 30, 1}, {RewardType::Coin, 60, 1}, {RewardType::Diamond, 5, 2}}, 2, 2},
        // The third prize takes r = 3 and r = 4: half of all spins.
        {{{RewardType::Coin, 30, 1}, {RewardType::Coin, 60, 1}, {RewardType::Diamond, 5, 2}}, 3, 3},
        {{{RewardType::Coin, 30, 1}, {RewardType::Coin, 60, 1}, {RewardType::Diamond, 5, 2}}, 4, 3},
        // A prize of weight 0 is never drawn, as r is at least 1.
        {{{RewardType::Coin, 30, 0}, {RewardType::Coin, 60, 3}}, 1, 2},
    };
    for (const Case& c : cases) {
        SpinMgr wheel = Wheel(c.prizes);
        EXPECT_EQ(wheel.SpinIndexFor(c.r), c.drawn) << "r = " << c.r;
    }
}

TEST_F(SpinMgrTest, EveryDrawLandsOnAWeightedPrizeAndAnEmptyWheelDrawsNothing) {
    SpinMgr wheel = Wheel({{RewardType::Coin, 30, 0}, {RewardType::Diamond, 5, 2}, {RewardType::Coin, 60, 0}});
    // Only the middle prize has any weight, so each draw must give 2 whatever the random number
    // is; the test does not depend on a seed.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(wheel.GetSpinIndex(), 2);
    SpinMgr empty = Wheel({});
    // 0 belongs to no prize, as indexes start at 1, so it can stand for an empty draw. Looking up
    // an index the wheel does not have gives null.
    EXPECT_EQ(empty.GetSpinIndex(), 0);
    EXPECT_EQ(empty.GetSpinInfo(1), nullptr);
    EXPECT_EQ(wheel.GetSpinInfo(7), nullptr);
}

TEST_F(SpinMgrTest, PrizesPaySecondsOfIncomeOrDiamonds) {
    SpinMgr wheel = Wheel({{RewardType::Coin, 30, 1}, {RewardType::Diamond, 5, 1}, {RewardType::Item, 3, 1}});
    const double cash = CoinMgr::Instance()->mCoin();
    const double diamonds = DataMgr::Instance()->mDiamond();

    // 30 s of income at 5 per second.
    EXPECT_DOUBLE_EQ(wheel.GetSpinInfo(1)->GetRewardValue(), 150.0);
    wheel.GetSpinInfo(1)->GetReward();
    EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), cash + 150.0);

    wheel.GetSpinInfo(2)->GetReward();
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), diamonds + 5.0);

    // An item has no account in this game: it is worth 1 and pays nothing.
    EXPECT_DOUBLE_EQ(wheel.GetSpinInfo(3)->GetRewardValue(), 1.0);
    wheel.GetSpinInfo(3)->GetReward();
    EXPECT_DOUBLE_EQ(CoinMgr::Instance()->mCoin(), cash + 150.0);
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->mDiamond(), diamonds + 5.0);

    // The value is worked out when asked for, not when the wheel was made: the same prize of 30 s
    // is now worth 30 × 0.
    income.perSec = 0.0;
    EXPECT_DOUBLE_EQ(wheel.GetSpinInfo(1)->GetRewardValue(), 0.0);
}
