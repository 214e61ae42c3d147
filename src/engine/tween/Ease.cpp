/*
 * Turns linear progress into eased progress by handing it to the tweeny curve that matches the
 * Ease value. The end points and out-of-range input are settled before any curve runs.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <cmath>

namespace engine {

float EaseValue(Ease ease, float t) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    // Returning the ends directly makes a finished tween land exactly on its end value, whatever
    // rounding a curve has.
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // Each curve runs from 0 to 1, so its result is the fraction of the change to apply. At t =
    // 0.5, InQuad gives 0.25, OutQuad 0.75 and InOutQuad 0.5.
    switch (ease) {
        case Ease::Linear:
            return E::linearEasing::run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return E::quarticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return E::quarticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return E::quarticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return E::exponentialInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return E::exponentialOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return E::exponentialInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return E::circularInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return E::circularInOutEasing::run(t, 0.0f, 1.0f);
        // The Back and Elastic curves can leave the range 0 to 1, so callers must accept fractions
        // below 0 or above 1.
        case Ease::InBack:
            return E::backInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutBack:
            return E::backInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return E::elasticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return E::elasticInOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InBounce:
            return E::bounceInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOutEasing::run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return E::bounceInOutEasing::run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that is no enumerator, such as a bad cast; it then moves linearly.
    return t;
}

}  // namespace engine
