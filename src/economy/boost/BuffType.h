#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The boosts whose end time is saved; the name is part of the stored key.
enum class BuffType : int32_t {
    Profit_2 = 0,
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::BuffType, {Kestrel::BuffType::Profit_2, "Profit_2"});
