/*
 * Checks the table that folds sub statuses onto the coarser main ones: Continue counts as Running,
 * and both endings count as End.
 */
#include <gtest/gtest.h>

#include "framework/data/GameStatus.h"

using namespace Kestrel;

namespace {

TEST(GameStatus, SubStatusMapsToTheFirstOverlappingMainStatus) {
    struct Case {
        GameSubStatus sub;
        GameMainStatus main;
    } cases[] = {
        {GameSubStatus::Idle, GameMainStatus::Idle},       {GameSubStatus::Ready, GameMainStatus::Ready},
        {GameSubStatus::Running, GameMainStatus::Running}, {GameSubStatus::Continue, GameMainStatus::Running},
        {GameSubStatus::Pause, GameMainStatus::Pause},     {GameSubStatus::EndSuccess, GameMainStatus::End},
        {GameSubStatus::EndFail, GameMainStatus::End},     {GameSubStatus(8), GameMainStatus::Idle}};
    // The last row is a number cast to the enum, outside the named rows, and has to come out as
    // Idle.
    for (const auto& c : cases)
        EXPECT_EQ(GameStatusExtension::ToGameStatus(c.sub), c.main) << EnumToString(c.sub);
}

}  // namespace
