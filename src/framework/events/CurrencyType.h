#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// What a flying reward pays in.
enum class CurrencyType : int32_t {
    Cash = 0,
    Diamond = 1,
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::CurrencyType, {Kestrel::CurrencyType::Cash, "Cash"},
                   {Kestrel::CurrencyType::Diamond, "Diamond"});
