#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

class Rigidbody;
namespace bullet {
struct ShapeData;
}

// The values a collider's shape was built from; when they change the shape is rebuilt.
// Compared bit for bit, so a field left at NaN does not count as a change on every step.
struct ColliderKey {
    std::array<float, 12> values{};
    bool operator==(const ColliderKey& other) const {
        return std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

// A collision shape on a scene object. On an object with an enabled Rigidbody the colliders form
// that body's shape; otherwise each collider is fixed in the world and follows its transform
// when it moves. A trigger reports overlaps (OnTrigger*) and pushes nothing. The fields are read
// when the shape is built and checked before every physics step.
class Collider : public Component {
public:
    bool mIsTrigger = false;
    glm::vec3 mCenter{0.0f};  // local offset of the shape
    // The surface; two touching surfaces combine each value by averaging.
    float mBounciness = 0.0f;  // 0: no bounce, 1: no energy lost
    float mFriction = 0.6f;

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    static const FieldList& Fields();

    // The enabled rigid body this collider moves with, or nullptr for a fixed collider.
    Rigidbody* AttachedRigidbody() const;
    // A triangle mesh stays fixed even on an object with a rigid body.
    virtual bool CanBePartOfBody() const { return true; }

    // Engine side: builds the Bullet shape at the object's lossy scale. Bad values are logged and
    // replaced by the smallest sound ones; false when no shape can be made at all.
    virtual bool BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const = 0;
    ColliderKey Key() const;

protected:
    Collider() = default;
    // Writes the derived collider's values from index 6 of the key on.
    virtual void WriteKey(ColliderKey& key) const = 0;
    // A positive finite size, or `fallback` with a log line naming the field.
    float CheckedSize(float value, float fallback, std::string_view field) const;

private:
    friend class PhysicsWorld;
    int32_t mSlot = -1;  // its own world slot while it is a fixed collider
};

class SphereCollider final : public Collider {
public:
    float mRadius = 0.5f;

    static const FieldList& Fields();
    bool BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const override;

protected:
    void WriteKey(ColliderKey& key) const override;
};

class BoxCollider final : public Collider {
public:
    glm::vec3 mSize{1.0f};

    static const FieldList& Fields();
    bool BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const override;

protected:
    void WriteKey(ColliderKey& key) const override;
};

// A capsule along a local axis (0 = X, 1 = Y, 2 = Z); the height includes both caps.
class CapsuleCollider final : public Collider {
public:
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int32_t mDirection = 1;

    static const FieldList& Fields();
    bool BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const override;

protected:
    void WriteKey(ColliderKey& key) const override;
};

// A fixed triangle mesh (board walls and ramps). Call MarkMeshChanged after editing the arrays of
// an enabled collider so its shape is rebuilt.
class MeshCollider final : public Collider {
public:
    std::vector<glm::vec3> mVertices;
    std::vector<int32_t> mTriangles;  // three vertex indices per triangle

    static const FieldList& Fields();

    bool CanBePartOfBody() const override { return false; }
    bool BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const override;
    void MarkMeshChanged() { ++mMeshVersion; }

protected:
    void WriteKey(ColliderKey& key) const override;

private:
    uint32_t mMeshVersion = 0;
};

}  // namespace engine
