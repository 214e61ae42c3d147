/*
 * Pins down which buttons ScreenChores picks for a list of open windows, with and without a
 * rewarded video due. Window lists run from bottom to top, so Plus puts a window on top. Targets
 * flattens the chores to strings in their order and marks those that watch a video, which lets
 * each test compare plain lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenChores.h"

using kestrel::ScreenChores;

namespace {

std::vector<std::string> Targets(const std::vector<std::string>& open, bool videoDue) {
    std::vector<std::string> targets;
    for (const auto& chore : ScreenChores(open, videoDue))
        targets.push_back(chore.target + (chore.watchesVideo ? " (video)" : ""));
    return targets;
}

using Lines = std::vector<std::string>;
// The same three windows, in the same order, that LaunchTest expects after start-up.
const Lines kAlwaysOpen{"FlyWrapperWindow", "CoinWindow", "MainWindow"};

// Takes the list by value, so the caller's list stays as it is and calls can be nested.
Lines Plus(Lines open, const std::string& window) {
    open.push_back(window);
    return open;
}

TEST(ScreenChores, TheTopmostWaitingWindowIsAnsweredFirst) {
    // The same two windows in both orders: only the top one yields a chore.
    Lines open = Plus(Plus(kAlwaysOpen, "FlyRewardWindow"), "NewFloorWindow");
    EXPECT_EQ(Targets(open, true), Lines{"NewFloorWindow.btnOK"});
    open = Plus(Plus(kAlwaysOpen, "NewFloorWindow"), "FlyRewardWindow");
    EXPECT_EQ(Targets(open, true), Lines{"FlyRewardWindow.btnSumit (video)"});
    EXPECT_EQ(Targets(open, false), Lines{"FlyRewardWindow.btnClose"});
}

TEST(ScreenChores, OfflineIncomeIsDoubledByAVideoOnlyWhenOneIsDue) {
    const Lines open = Plus(kAlwaysOpen, "OfflineWindow");
    EXPECT_EQ(Targets(open, true), Lines{"OfflineWindow.btnAD (video)"});
    EXPECT_EQ(Targets(open, false), Lines{"OfflineWindow.btnClose"});
}

TEST(ScreenChores, NoticesWithOneWayOut) {
    EXPECT_EQ(Targets(Plus(kAlwaysOpen, "AdHintWindow"), false), Lines{"AdHintWindow.mBtnClaim"});
    EXPECT_EQ(Targets(Plus(kAlwaysOpen, "RateWindow"), false), Lines{"RateWindow.btnNo"});
    EXPECT_EQ(Targets(Plus(kAlwaysOpen, "NewWorldWindow"), false), Lines{"NewWorldWindow.mBtnEnter"});
}

TEST(ScreenChores, BonusesAreTriedOnlyWhenAVideoIsDue) {
    // Without a video due there is nothing to do on the main screen; with one, the bonuses must
    // come in exactly this order.
    EXPECT_TRUE(Targets(kAlwaysOpen, false).empty());
    EXPECT_EQ(Targets(kAlwaysOpen, true),
              (Lines{"FlyWrapperWindow.btnReward", "MainWindow.btnCoins", "MainWindow.btnBoost",
                     "MainWindow.btnAddHero", "MainWindow.btnProfit"}));
    // A window the player has nothing to do with changes nothing.
    EXPECT_TRUE(Targets(Plus(kAlwaysOpen, "SettingsWindow"), false).empty());
}

}  // namespace
