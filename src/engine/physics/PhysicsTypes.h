#pragma once

#include <cstdint>

namespace engine {

// How Rigidbody::AddForce applies a vector, as in the common engines.
enum class ForceMode : uint8_t {
    Force,           // continuous, mass-dependent (N): acts during the next step
    Acceleration,    // continuous, mass-independent (m/s²): acts during the next step
    Impulse,         // instantaneous, mass-dependent (N·s)
    VelocityChange,  // instantaneous, mass-independent (m/s)
};

// Axes a rigid body may not move along or turn about (bit flags, combinable).
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

}  // namespace engine
