#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 mPosition;
    glm::vec3 mNormal;
    glm::vec2 mUv;
};

// Triangles on the CPU side, wound counter-clockwise seen from outside (right-handed).
struct MeshData {
    std::vector<MeshVertex> mVertices;
    std::vector<uint32_t> mIndices;

    size_t TriangleCount() const { return mIndices.size() / 3; }
    void Clear() {
        mVertices.clear();
        mIndices.clear();
    }
};

// The unit primitives (see MeshShape): sphere and capsule of diameter 1 (the capsule 2 high along
// y), box of edge 1, cylinder of diameter 1 and height 1 along y, a ring of outer diameter 1 around
// z, and a quad of edge 1 in the x-y plane facing -z.
MeshData MakeSphereMesh(int segments = 28, int rings = 18);
MeshData MakeBoxMesh();
MeshData MakeCylinderMesh(int segments = 24);
MeshData MakeCapsuleMesh(int segments = 24, int rings = 8);
MeshData MakeRingMesh(float tubeRadius = 0.09f, int segments = 40, int sides = 12);
MeshData MakeQuadMesh();
// A tube of `radius` through `points` (world space), `sides` around; appends to `out`.
void AppendTubeMesh(const std::vector<glm::vec3>& points, float radius, int sides, MeshData& out);

}  // namespace engine
