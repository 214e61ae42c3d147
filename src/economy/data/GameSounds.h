#pragma once

#include <string_view>

namespace Kestrel::GameSounds {

// The game's sound effects, as names under the project's resource folder.
inline constexpr std::string_view kClick = "Sounds/click";      // a UI button acts on a tap
inline constexpr std::string_view kCoin = "Sounds/coin";        // a ball earns at a score point
inline constexpr std::string_view kMerge = "Sounds/merge";      // a merge completes
inline constexpr std::string_view kLevelUp = "Sounds/levelup";  // a new highest level, a larger board

// Plays one through the global data manager, so the sound setting and the per-clip interval
// apply; nothing while no data manager knows its resource folder yet.
void Play(std::string_view name);

}  // namespace Kestrel::GameSounds
