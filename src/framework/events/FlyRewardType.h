/*
 * Numbers the rewards of a flying bonus button and lists their names as text; LGEventShowFlyBtn
 * carries the value.
 */
#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The reward a flying bonus button offers.
enum class FlyRewardType : int32_t {
    // Zero is a real reward, so a default-constructed LGEventShowFlyBtn reads as AddHero, not as
    // unset.
    AddHero = 0,
    AutoCollect = 1,
    Boost = 2,
    Coin = 3,
    Profit = 4,
    SpecialHero = 5,
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::FlyRewardType, {Kestrel::FlyRewardType::AddHero, "AddHero"},
                   {Kestrel::FlyRewardType::AutoCollect, "AutoCollect"},
                   {Kestrel::FlyRewardType::Boost, "Boost"}, {Kestrel::FlyRewardType::Coin, "Coin"},
                   {Kestrel::FlyRewardType::Profit, "Profit"},
                   {Kestrel::FlyRewardType::SpecialHero, "SpecialHero"});
