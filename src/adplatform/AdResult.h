#pragma once

#include <functional>
#include <string>

namespace Kestrel {

// The answer of an ad request: 0 = it ran to its end (a rewarded video earned its reward), 1 = not
// completed or cooling down, 2 = failed to load or show; with a message. May be absent.
using AdResultCallback = std::function<void(int code, const std::string& message)>;
// The answer of a platform service (share, desktop shortcut, login, …).
using BoolCallback = std::function<void(bool ok)>;

namespace AdResult {
inline constexpr int kCompleted = 0;
inline constexpr int kNotCompleted = 1;
inline constexpr int kFailed = 2;
}  // namespace AdResult

// Who asked for a rewarded video: the player at a video button, or the game's own ad strategy.
// The player's request goes first.
enum class VideoOrigin { Player, Strategy };

// A placement of an ad view on the screen.
struct ADStyle {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace Kestrel
