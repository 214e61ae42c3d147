#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrel {

// What a player taps on the windows around the main screen before playing on: a notice is closed
// with its button, the offline income collected, a flying bonus taken when a video may be watched
// (else its window closed), a new factory entered.
struct ScreenChore {
    std::string target;  // WINDOW.ELEMENT
    bool watchesVideo = false;
};

// The taps to try, best first, for the windows open now (listed in opening order, the topmost
// last): the topmost notice's button; with `videoDue` (the player would bear a video now) also the
// flying bonus and the main screen's bonus buttons, which lead to a video. The player taps the
// first that acts; a hidden bonus simply does nothing.
std::vector<ScreenChore> ScreenChores(const std::vector<std::string>& openWindows, bool videoDue);
// The same for a player who may want a video for a notice's offer (the offline income) and for a
// flying bonus apart.
std::vector<ScreenChore> ScreenChores(const std::vector<std::string>& openWindows, bool noticeVideoDue,
                                      bool bonusVideoDue);

}  // namespace kestrel
