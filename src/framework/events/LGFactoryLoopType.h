#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// Whether a factory's production loop started or ended.
enum class LGFactoryLoopType : int32_t {
    Start = 0,
    End = 1,
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::LGFactoryLoopType, {Kestrel::LGFactoryLoopType::Start, "Start"},
                   {Kestrel::LGFactoryLoopType::End, "End"});
