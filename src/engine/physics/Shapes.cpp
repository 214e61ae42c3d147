/*
 * Turns collider fields and the object's scale into Bullet shapes, with the scale baked into the
 * dimensions or vertices. BuildShape fills a ShapeData that owns the result and returns false when
 * there is no usable shape, which here only the mesh does. WriteKey records the fields the shape
 * was made from, so comparing keys can reveal a changed collider. A new field that affects
 * BuildShape therefore belongs in WriteKey as well.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeData.h"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-3f;

// Spheres, boxes and capsules look the same when mirrored, so only the size of a negative scale
// matters: -2 counts as 2.
glm::vec3 AbsScale(const glm::vec3& s) {
    return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}
float MaxOf(const glm::vec3& s) {
    return std::max({s.x, s.y, s.z});
}
// Catches what the scale does to an already checked field: size 1 times scale 0 gives 0, which
// becomes 0.001. NaN and infinity also end at the minimum.
float Sane(float v) {
    return std::isfinite(v) && v > kMinExtent ? v : kMinExtent;
}

}  // namespace

bool SphereCollider::BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const {
    // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    const float radius = Sane(CheckedSize(mRadius, kMinExtent, "mRadius") * MaxOf(AbsScale(scale)));
    out.shape = std::make_unique<btSphereShape>(radius);
    return true;
}

void SphereCollider::WriteKey(ColliderKey& key) const {
    key.values[6] = mRadius;
}

bool BoxCollider::BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const {
    glm::vec3 size{CheckedSize(mSize.x, kMinExtent, "mSize.x"), CheckedSize(mSize.y, kMinExtent, "mSize.y"),
                   CheckedSize(mSize.z, kMinExtent, "mSize.z")};
    // Bullet boxes take half extents: size (2, 1, 4) at scale (1, 3, 1) gives (1, 1.5, 2).
    const glm::vec3 half = size * AbsScale(scale) * 0.5f;
    out.shape = std::make_unique<btBoxShape>(btVector3(Sane(half.x), Sane(half.y), Sane(half.z)));
    return true;
}

void BoxCollider::WriteKey(ColliderKey& key) const {
    key.values[6] = mSize.x;
    key.values[7] = mSize.y;
    key.values[8] = mSize.z;
}

bool CapsuleCollider::BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const {
    int axis = mDirection;
    // The axis indexes the scale vector below, so a value outside 0 to 2 would read past its three
    // components.
    if (axis < 0 || axis > 2) {
        Log::Warn("capsule collider on '{}': mDirection must be 0, 1 or 2, got {}; using 1",
                  gameObject() ? gameObject()->Name() : std::string("?"), mDirection);
        axis = 1;
    }
    const glm::vec3 s = AbsScale(scale);
    const float axisScale = s[axis];
    // The remainders pick the two axes across the capsule: for axis 1 they are 2 and 0.
    const float sideScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = Sane(CheckedSize(mRadius, kMinExtent, "mRadius") * sideScale);
    const float height = CheckedSize(mHeight, kMinExtent, "mHeight") * axisScale;
    // Bullet wants the distance between the cap centres, while mHeight spans the caps too. Radius
    // 0.5 and height 2 give 1; height 0.6 would give -0.4 and is held at 0, leaving a sphere of
    // height 1.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    else if (axis == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    return true;
}

void CapsuleCollider::WriteKey(ColliderKey& key) const {
    key.values[6] = mRadius;
    key.values[7] = mHeight;
    key.values[8] = float(mDirection);
}

bool MeshCollider::BuildShape(const glm::vec3& scale, bullet::ShapeData& out) const {
    const std::string& name = gameObject() ? gameObject()->Name() : std::string("?");
    if (mTriangles.empty() || mTriangles.size() % 3 != 0 || mVertices.size() < 3) {
        Log::Warn(
            "mesh collider on '{}': needs at least 3 vertices and whole triangles (got {} vertices, {} "
            "indices); it has no shape",
            name, mVertices.size(), mTriangles.size());
        return false;
    }
    out.vertices.clear();
    out.vertices.reserve(mVertices.size() * 3);
    for (const glm::vec3& v : mVertices) {
        // The signed scale is kept here, since a mesh need not be symmetric and a negative scale
        // has to mirror it.
        const glm::vec3 p = v * scale;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Log::Warn("mesh collider on '{}': a vertex is not finite; it has no shape", name);
            return false;
        }
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
    }
    out.indices.assign(mTriangles.begin(), mTriangles.end());
    // Checked before the shape is built, because Bullet follows these indices into the vertex
    // array while building its tree. With 3 vertices, index 3 is already outside.
    for (int index : out.indices)
        if (index < 0 || size_t(index) >= mVertices.size()) {
            Log::Warn("mesh collider on '{}': triangle index {} is outside the {} vertices; it has no shape",
                      name, index, mVertices.size());
            return false;
        }
    // Bullet copies neither array: the mesh points into out.vertices and out.indices, and the
    // shape points to the mesh. The vectors must not be resized while the shape lives. Strides are
    // in bytes.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(int(out.indices.size() / 3), out.indices.data(),
                                                            int(3 * sizeof(int)), int(mVertices.size()),
                                                            out.vertices.data(), int(3 * sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    return true;
}

void MeshCollider::WriteKey(ColliderKey& key) const {
    // Only counts and the version are recorded, so a vertex moved in place shows up through
    // mMeshVersion alone.
    key.values[6] = float(mVertices.size());
    key.values[7] = float(mTriangles.size());
    key.values[8] = float(mMeshVersion);
}

}  // namespace engine
