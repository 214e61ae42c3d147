#pragma once

#include "engine/core/Teardown.h"

namespace Kestrel {

// A feature switch (a manager's static IsEnabled, the debug switch): reads and assigns like a
// bool, off at start. Turning it on ties it to the game's teardown, which turns it off again, so
// a second game starts with the switches a fresh process has.
class FeatureSwitch {
public:
    constexpr FeatureSwitch() = default;
    FeatureSwitch(const FeatureSwitch&) = delete;

    FeatureSwitch& operator=(bool on) {
        mOn = on;
        if (on) mAtEnd.Touch("feature switch", [this] { mOn = false; });
        return *this;
    }
    operator bool() const { return mOn; }

private:
    bool mOn = false;
    engine::TeardownOnce mAtEnd;
};

}  // namespace Kestrel
