#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"

namespace Kestrel {

// Checks of saved values where their owners use them: a stored value the game cannot use (a damaged
// or edited save) is replaced, with one log line naming the key and the value, and the repair is
// stored. The decoders themselves keep reading what is stored (NaN reads back as NaN).
namespace LoadedValue {

template <class Key, class T>
void Repair(Key& key, T fixed, std::string_view why) {
    engine::Log::Error("saved value {} = {} {}; using {}", key.Key(), key.Val(), why, fixed);
    key.SetVal(fixed);
}

// A non-finite amount counts as 0.
template <class Key>
void FiniteOrZero(Key& key) {
    if (!std::isfinite(key.Val())) Repair(key, 0.0, "is not a finite amount");
}

template <class Key, class T>
void AtLeast(Key& key, T lowest) {
    if (key.Val() < lowest) Repair(key, lowest, fmt::format("is below {}", lowest));
}

template <class Key, class T>
void Within(Key& key, T lowest, T highest) {
    if (key.Val() < lowest || key.Val() > highest)
        Repair(key, std::clamp(key.Val(), lowest, highest),
               fmt::format("is outside {} .. {}", lowest, highest));
}

}  // namespace LoadedValue
}  // namespace Kestrel
