/*
 * A fade target's destructor has the current driver, if any, kill its tweens.
 */
#include "engine/tween/AlphaTarget.h"

#include "engine/tween/TweenDriver.h"

namespace engine {

AlphaTarget::~AlphaTarget() {
    if (TweenDriver* driver = TweenDriver::Current()) driver->Kill(static_cast<const void*>(this));
}

}  // namespace engine
