#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One pointer event in window pixels (origin top left, y down). The primary pointer is 0: the mouse,
// or the first finger of a touch (then `mTouch` is set); a scripted tap is a Down and an Up at the
// same place.
struct PointerEvent {
    enum class Phase { Down, Move, Up, Cancel };
    Phase mPhase = Phase::Down;
    int mPointerId = 0;
    glm::vec2 mPosition{0.0f};
    glm::vec2 mDelta{0.0f};  // since this pointer's previous event
    bool mTouch = false;     // a finger: nothing hovers once it lifts
};

}  // namespace engine
