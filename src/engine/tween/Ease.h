#pragma once

#include <cstdint>

namespace engine {

// Easing curves (Robert Penner's, through tweeny). OutQuad is the default, as in the common
// tweening libraries.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for progress t in [0, 1]: 0 at 0 and 1 at 1 exactly (Back and Elastic
// overshoot in between).
float EaseValue(Ease ease, float t);

}  // namespace engine
