#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : mOwner(owner) {}

    GameObject* gameObject() const { return mOwner; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(const glm::vec3& p) { mLocalPosition = p; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(const glm::quat& r) { mLocalRotation = r; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalScale(const glm::vec3& s) { mLocalScale = s; }
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    void Translate(const glm::vec3& world) { SetPosition(Position() + world); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    GameObject* mOwner;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
};

}  // namespace engine
