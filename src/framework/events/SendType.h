#pragma once

#include <cstdint>

#include "framework/util/EnumNames.h"

namespace Kestrel {

// The message kinds of the Send bus.
enum class SendType : int32_t {
    LoadingProgress = 1,
    UnlockAllView = 2,
    FactoryChange = 3,
};

}  // namespace Kestrel

KESTREL_ENUM_NAMES(Kestrel::SendType, {Kestrel::SendType::LoadingProgress, "LoadingProgress"},
                   {Kestrel::SendType::UnlockAllView, "UnlockAllView"},
                   {Kestrel::SendType::FactoryChange, "FactoryChange"});
