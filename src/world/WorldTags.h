#pragma once

#include <cstdint>
#include <string_view>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// Scene tags the ball's contact rules look for.
struct Tags {
    static constexpr std::string_view CheckPoint = "CheckPoint";
    static constexpr std::string_view Ground = "Ground";
    static constexpr std::string_view Ladder = "Ladder";
};

// Render and physics layers of the ball world: balls and everything under them are on Equip.
enum class LayerEnums : int32_t { Default = 0, Equip = 7 };

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::LayerEnums, {Kestrel::LayerEnums::Default, "Default"},
                   {Kestrel::LayerEnums::Equip, "Equip"});
