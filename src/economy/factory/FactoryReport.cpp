/*
 * Writes a factory's saved state as one line of text. Without balls the line ends after the ball
 * count; ball 4 in slot 4 at level 2 appends " 4@4:2".
 */
#include "economy/factory/FactoryReport.h"

#include <fmt/format.h>

#include "economy/factory/FactoryInfo.h"

namespace Kestrel {

std::string DescribeFactory(const FactoryInfo& factory) {
    std::string text =
        fmt::format("{} {}, layout {}, income {}, summons {}, merges {}, balls {}/{}", factory.RefFactoryID(),
                    factory.IsUnlock() ? "unlocked" : "locked", factory.mLayoutLevel(),
                    factory.mKeyIncomeLV->Val(), factory.mKeySummonLV->Val(), factory.mKeyMergeTimes->Val(),
                    factory.mHeroNum(), factory.mHeroMaxNum());
    for (const auto& hero : factory.mHeros)
        text += fmt::format(" {}@{}:{}", hero->mHeroID, hero->mHeroPos(), hero->mLevel());
    return text;
}

}  // namespace Kestrel
