#pragma once

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The quality levels of the frame-rate governor.
enum class DynamicType { None = 0, High = 1, Normal = 2, Low = 3 };

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::DynamicType, {Kestrel::DynamicType::None, "None"},
                   {Kestrel::DynamicType::High, "High"}, {Kestrel::DynamicType::Normal, "Normal"},
                   {Kestrel::DynamicType::Low, "Low"});
