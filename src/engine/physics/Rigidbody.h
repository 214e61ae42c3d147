#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// A body moved by the physics world (dynamic) or by its transform (kinematic). Its shape is made
// of the enabled colliders on the same object. The fields are read when the body is built and
// checked before every physics step, so a template or code may set them at any time.
class Rigidbody final : public Component {
public:
    float mMass = 1.0f;
    float mDrag = 0.0f;  // linear: v ← v / (1 + drag·dt) each step
    float mAngularDrag = 0.05f;
    bool mUseGravity = true;
    bool mIsKinematic = false;
    int32_t mConstraints = kConstraintsNone;  // RigidbodyConstraints flags
    bool mContinuous = false;                 // swept collision for small fast bodies

    static const FieldList& Fields();

    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;

    // Switching takes effect at once: the body keeps its place, stops, and meets the same
    // neighbours (a ball turned dynamic on a peg rests on it rather than falling through).
    bool IsKinematic() const { return mIsKinematic; }
    void SetIsKinematic(bool kinematic);

    // Velocity writes on a kinematic body are ignored (it moves with its transform).
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& velocity);

    // The body's placement; setting it teleports the body and its transform.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Moves a kinematic body through the next step, so it has the matching velocity and pushes
    // what it meets; on a dynamic body the same as SetPosition.
    void MovePosition(const glm::vec3& position);

    // Ignored on a kinematic body. A body asleep wakes up.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

private:
    friend class PhysicsWorld;
    int32_t mSlot = -1;
    // Held while the body is not in a world, and handed to it when it enters.
    glm::vec3 mHeldVelocity{0.0f};
    glm::vec3 mHeldAngularVelocity{0.0f};
};

}  // namespace engine
