#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// The built-in player of --autoplay: every half second of game time it looks at the four actions
// of the main screen, merges whenever it may, else takes the cheapest action the factory allows
// now, as a thrifty player would tap it. It goes through the same factory operations the main window's
// buttons call.
class AutoPlayer : public engine::Component {
public:
    static constexpr float kTapIntervalSecs = 0.5f;

    void Update() override;

    int mSummons = 0;
    int mMerges = 0;
    int mLayoutUps = 0;
    int mIncomeUps = 0;

private:
    float mSinceTap = 0.0f;
};

}  // namespace kestrel
