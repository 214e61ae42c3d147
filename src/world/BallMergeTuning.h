#pragma once

namespace Kestrel {

// The merge animation's tuning: how long the two balls fly together, spin and show the effect,
// the spin radius and angle. The game's launcher carries these values and registers itself with
// Use; without one the construction defaults below are in force.
struct BallMergeTuning {
    float mMergeFlyTime = 0.3f;
    float mMergeRotationTime = 1.0f;
    float mMergeEffectTime = 0.5f;
    float mMergeRadius = 1.0f;
    float mRotationAngles = 1000.0f;

    static const BallMergeTuning& Current();
    static void Use(const BallMergeTuning* tuning);
    // Drops the registration if it is this record.
    static void Forget(const BallMergeTuning* tuning);
};

}  // namespace Kestrel
