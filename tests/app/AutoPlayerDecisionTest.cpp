/*
 * Checks which move the automatic player picks from a snapshot of its situation. Helpers build a
 * PlayerView from cash, income, the merge button's state and the options on offer, and can add an
 * unlock or a player's habits on top. Decide turns that view into a choice to pay, watch a video,
 * unlock or wait, and a table compares the choice's fields. The last test checks the payback and
 * waiting times that such choices are weighed by.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/AutoPlayerDecision.h"

using namespace kestrel;

namespace {

// Sets shortOfCash from the state, since Video and Disabled mean the price is not covered. Max and
// Hidden leave it false, so such an option is no goal to save for.
PlayerOption Option(MainAction action, ButtonState state, double cost, double gain) {
    PlayerOption option;
    option.action = action;
    option.state = state;
    option.cost = cost;
    option.gainPerSec = gain;
    option.shortOfCash = state == ButtonState::Video || state == ButtonState::Disabled;
    return option;
}

struct DecisionCase {
    const char* name;
    PlayerView view;
    PlayerChoice::Kind kind;
    MainAction action;
    // Set when the player waits on purpose for this action. Empty with kind Wait means there is
    // nothing worth saving for, or that the rule does not save.
    std::optional<MainAction> savingFor;
    // Saving for the next factory is flagged here, because savingFor stays empty in that case.
    bool savingForUnlock = false;
};

std::string CaseName(const ::testing::TestParamInfo<DecisionCase>& info) {
    return info.param.name;
}

// The defaults put the last video 60 s ago, too recent for another one. A lastVideoAt of nullopt
// stands for a player who has seen none yet, for whom a video is due at once.
PlayerView View(double cash, double income, ButtonState merge, std::vector<PlayerOption> options,
                std::optional<double> lastVideoAt = 0.0, double now = 60.0) {
    PlayerView view;
    view.cash = cash;
    view.incomePerSec = income;
    view.mergeState = merge;
    view.options = std::move(options);
    view.now = now;
    view.lastVideoAt = lastVideoAt;
    return view;
}

// The same view with the next factory's unlock on offer.
PlayerView WithUnlock(PlayerView view, ButtonState state, double cost, double gain) {
    // Reuses Option for its cost, gain and state. Summon is just a filler: an unlock is told by
    // the choice's kind or by savingForUnlock.
    view.unlock = Option(MainAction::Summon, state, cost, gain);
    return view;
}

using S = ButtonState;
using A = MainAction;
using K = PlayerChoice::Kind;

class Decisions : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(Decisions, ChooseAsAPatientPlayer) {
    const DecisionCase& c = GetParam();
    const PlayerChoice choice = AutoPlayerDecision::Decide(c.view);
    EXPECT_EQ(choice.kind, c.kind);
    // The action is compared unless the player waits without a savingFor goal, as then it names
    // nothing the player is after.
    if (c.kind != K::Wait || c.savingFor) {
        EXPECT_EQ(choice.action, c.action);
    }
    EXPECT_EQ(choice.savingFor, c.savingFor);
    EXPECT_EQ(choice.savingForUnlock, c.savingForUnlock);
}

// Payback is cost divided by gain per second, and the shortest wins. With nothing affordable, the
// summon at 100 / 1 = 100 s beats the income raise at 50 / 0.1 = 500 s as the goal. A video costs
// no cash, so there the gain alone decides: the layout adding 5 beats the summon adding 1,
// although 8000 / 5 = 1600 s is the worse payback. The video gap is inclusive: 179 s after the
// last one is too soon, 180 s is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decisions,
    ::testing::Values(
        DecisionCase{
            "MergesWheneverItCan",
            View(1000, 10, S::Cash, {Option(A::Summon, S::Cash, 20, 5), Option(A::Income, S::Cash, 20, 5)}),
            K::Pay, A::Merge, std::nullopt},
        DecisionCase{"BuysTheAffordableWithTheSoonestPayback",
                     // summon pays back in 100 s, income in 50 s, though income costs more
                     View(500, 10, S::Hidden,
                          {Option(A::Summon, S::Cash, 100, 1), Option(A::Income, S::Cash, 400, 8)}),
                     K::Pay, A::Income, std::nullopt},
        DecisionCase{"SavesForABoardSizeWithinReach",
                     // the size pays back in 40 s and is 30 s of income away; a summon needs 100 s
                     View(100, 10, S::Hidden,
                          {Option(A::Summon, S::Cash, 100, 1), Option(A::Layout, S::Disabled, 400, 10)}),
                     K::Wait, A::Layout, A::Layout},
        DecisionCase{"BuysNowWhenTheBetterBuyIsTooFarAway",
                     // the size pays back sooner, but 990 s of saving exceed the summon's 100 s payback
                     View(100, 10, S::Hidden,
                          {Option(A::Summon, S::Cash, 100, 1), Option(A::Layout, S::Disabled, 10000, 200)}),
                     K::Pay, A::Summon, std::nullopt},
        DecisionCase{"SavesWhenNothingIsAffordable",
                     View(10, 1, S::Hidden,
                          {Option(A::Summon, S::Disabled, 100, 1), Option(A::Income, S::Disabled, 50, 0.1)}),
                     K::Wait, A::Summon, A::Summon},
        DecisionCase{
            "WatchesADueVideoForWhatAddsMost",
            View(10, 1, S::Hidden,
                 {Option(A::Summon, S::Video, 100, 1), Option(A::Layout, S::Video, 8000, 5)}, std::nullopt),
            K::Video, A::Layout, std::nullopt},
        DecisionCase{
            "NoSecondVideoWithinThreeMinutes",
            View(10, 1, S::Hidden,
                 {Option(A::Summon, S::Video, 100, 1), Option(A::Layout, S::Video, 8000, 5)}, 0.0, 179.0),
            K::Wait, A::Summon, A::Summon},
        DecisionCase{
            "AVideoAgainAfterThreeMinutes",
            View(10, 1, S::Hidden,
                 {Option(A::Summon, S::Video, 100, 1), Option(A::Layout, S::Video, 8000, 5)}, 0.0, 180.0),
            K::Video, A::Layout, std::nullopt},
        DecisionCase{"NothingToDoAtTheLimits",
                     View(1e9, 10, S::Hidden,
                          {Option(A::Summon, S::Max, 100, 1), Option(A::Layout, S::Max, 0, 5),
                           Option(A::Income, S::Hidden, 20, 1)}),
                     K::Wait, A::Summon, std::nullopt},
        DecisionCase{"UnlocksTheNextFactoryWhenThatPaysBackSoonest",
                     // the unlock pays back in 800 s, the income raise in 1000 s
                     WithUnlock(View(2e7, 20000, S::Hidden, {Option(A::Income, S::Cash, 1e5, 100)}), S::Cash,
                                1.6e7, 20000),
                     K::Unlock, A::Summon, std::nullopt},
        DecisionCase{"SavesForTheUnlockWithinReach",
                     // 300 s of income to the unlock, less than the income raise's 1000 s payback
                     WithUnlock(View(1e7, 20000, S::Hidden, {Option(A::Income, S::Cash, 1e5, 100)}),
                                S::Disabled, 1.6e7, 20000),
                     K::Wait, A::Summon, std::nullopt, true},
        DecisionCase{"KeepsBuildingWhileTheUnlockPaysBackLater",
                     WithUnlock(View(2e7, 200, S::Hidden, {Option(A::Income, S::Cash, 1e5, 100)}), S::Cash,
                                1.6e7, 100),
                     K::Pay, A::Income, std::nullopt},
        DecisionCase{
            "IgnoresWhatAddsNothing",
            View(100, 0, S::Hidden, {Option(A::Income, S::Cash, 20, 0), Option(A::Summon, S::Cash, 80, 0.1)}),
            K::Pay, A::Summon, std::nullopt}),
    CaseName);

// Takes the view by value and returns the changed copy, so it can wrap View directly. A videoGap
// of nullopt is a player who never watches videos, even with none seen so far.
PlayerView WithHabit(PlayerView view, ChoiceRule rule, std::optional<double> videoGap = 180.0) {
    view.rule = rule;
    view.videoGapSecs = videoGap;
    return view;
}

// The habits a profile gives the player.
INSTANTIATE_TEST_SUITE_P(
    Habits, Decisions,
    ::testing::Values(
        DecisionCase{"CheapestFirstBuysTheCheapestEvenWithAWorsePayback",
                     WithHabit(View(500, 10, S::Hidden,
                                    {Option(A::Summon, S::Cash, 100, 1), Option(A::Income, S::Cash, 400, 8)}),
                               ChoiceRule::Cheapest),
                     K::Pay, A::Summon, std::nullopt},
        DecisionCase{"CheapestFirstCountsAMergeAmongTheBuys",
                     [] {
                         PlayerView view = WithHabit(View(500, 10, S::Cash, {Option(A::Summon, S::Cash, 100, 1)}),
                                                     ChoiceRule::Cheapest);
                         // Above the summon's 100, so the cheapest-first player summons although
                         // the merge button is payable. In the first table a payable merge goes
                         // before the other buys.
                         view.mergeCost = 300;
                         return view;
                     }(),
                     K::Pay, A::Summon, std::nullopt},
        DecisionCase{"CheapestFirstNeverSavesUp",
                     WithHabit(View(100, 10, S::Hidden,
                                    {Option(A::Summon, S::Disabled, 100, 1), Option(A::Layout, S::Disabled, 400, 10)}),
                               ChoiceRule::Cheapest),
                     K::Wait, A::Summon, std::nullopt},
        DecisionCase{"MergeFirstSavesForAMergeBeforeAnythingElse",
                     [] {
                         PlayerView view = WithHabit(View(500, 10, S::Disabled, {Option(A::Summon, S::Cash, 100, 1)}),
                                                     ChoiceRule::MergeFirst);
                         // The merge is described by fields of the view and not by an Option, so
                         // the lack of cash has to be set by hand. With it the player keeps the
                         // 500 and waits, though a summon for 100 is within reach.
                         view.mergeShortOfCash = true;
                         return view;
                     }(),
                     K::Wait, A::Merge, A::Merge},
        DecisionCase{"APlayerWhoNeverWatchesVideosWaits",
                     WithHabit(View(10, 1, S::Hidden,
                                    {Option(A::Summon, S::Video, 100, 1), Option(A::Layout, S::Video, 8000, 5)},
                                    std::nullopt),
                               ChoiceRule::Payback, std::nullopt),
                     K::Wait, A::Summon, A::Summon},
        DecisionCase{"ALongerVideoGapIsKept",
                     WithHabit(View(10, 1, S::Hidden,
                                    {Option(A::Summon, S::Video, 100, 1), Option(A::Layout, S::Video, 8000, 5)},
                                    0.0, 3000.0),
                               ChoiceRule::Payback, 3600.0),
                     K::Wait, A::Summon, A::Summon}),
    CaseName);

// Payback is 400 / 10 = 40 s and the wait is the missing cash over income, (400 - 100) / 10 = 30
// s. With 500 in hand the wait stops at 0 and does not turn negative. No gain or no income gives
// infinity, which loses against any finite time.
TEST(DecisionScores, PaybackAndWait) {
    const PlayerOption size = Option(A::Layout, S::Disabled, 400, 10);
    EXPECT_DOUBLE_EQ(AutoPlayerDecision::Payback(size), 40.0);
    EXPECT_DOUBLE_EQ(AutoPlayerDecision::WaitToAfford(size, 100, 10), 30.0);
    EXPECT_DOUBLE_EQ(AutoPlayerDecision::WaitToAfford(size, 500, 10), 0.0);
    EXPECT_TRUE(std::isinf(AutoPlayerDecision::WaitToAfford(size, 100, 0)));
    EXPECT_TRUE(std::isinf(AutoPlayerDecision::Payback(Option(A::Income, S::Cash, 20, 0))));
    // Factory 2's balls pay 3/2 of factory 1's: its board adds half of today's income.
    EXPECT_DOUBLE_EQ(AutoPlayerDecision::UnlockGainPerSec(1, 2, 100), 50.0);
    // A third of today's income, 300 / 3 = 100, so this step up is smaller in proportion than the
    // half gained from factory 1 to 2.
    EXPECT_DOUBLE_EQ(AutoPlayerDecision::UnlockGainPerSec(2, 3, 300), 100.0);
    // The same factory on both sides brings nothing.
    EXPECT_DOUBLE_EQ(AutoPlayerDecision::UnlockGainPerSec(2, 2, 300), 0.0);
}

}  // namespace
