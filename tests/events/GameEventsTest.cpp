/*
 * Checks the names of the ad scene enum against their values, and the radius a coin-fly event gets
 * when none is passed.
 */
#include "framework/events/GameEvents.h"

#include <gtest/gtest.h>

#include <set>

using namespace Kestrel;

// Ad scene numbers run without gaps from 88 to 113, each with its own name that reads back.
TEST(GameEventsTest, CommonAdTypeNamesCoverTheAdScenes) {
    std::set<int> values;
    std::set<std::string_view> names;
    for (const auto& [value, name] : EnumNames<CommonAdType>::kEntries) {
        values.insert(int(value));
        names.insert(name);
        EXPECT_EQ(ParseEnum<CommonAdType>(name), value) << name;
    }
    // 26 distinct values between 88 and 113 fill the range exactly, since 113 - 88 + 1 = 26; a gap
    // or a duplicate would break one of these checks.
    EXPECT_EQ(values.size(), 26u);
    EXPECT_EQ(names.size(), 26u);
    EXPECT_EQ(*values.begin(), 88);
    EXPECT_EQ(*values.rbegin(), 113);
    EXPECT_EQ(EnumToString(CommonAdType::CommonAD_Fly_Special), "CommonAD_Fly_Special");
}

TEST(GameEventsTest, CoinFlyWithoutARadiusUsesTheDefault) {
    LGCoinFly given(CurrencyType::Diamond, glm::vec3(1, 2, 3), 0.5f, 4);
    // The third argument is the count here, not a radius.
    LGCoinFly defaulted(CurrencyType::Cash, glm::vec3(0), 6);
    EXPECT_FLOAT_EQ(given.mRadius, 0.5f);
    EXPECT_EQ(given.mCount, 4);
    EXPECT_FLOAT_EQ(defaulted.mRadius, 0.75f);
    EXPECT_EQ(defaulted.mCount, 6);
    EXPECT_FLOAT_EQ(LGCoinFly().mRadius, 0.75f);
}
