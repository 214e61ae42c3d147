/*
 * Builds the primitives and spline tubes as indexed triangles with normals and texture
 * coordinates. Most curved surfaces come from Grid, which samples a function of u and v, while the
 * box, discs, quad and tube place their vertices themselves. Triangles are added without care for
 * their winding; OrientTriangles then runs last and turns them to match their normals, so a
 * builder must supply normals that point outward.
 */
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/MeshData.h"

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// Makes each triangle face the way its vertex normals point, so every primitive is wound alike.
void OrientTriangles(MeshData& mesh, size_t from = 0) {
    // `from` is a position in mIndices, not a triangle number, and must be the start of a
    // triangle. Triangles without area, as at a sphere's poles, give a zero cross product and stay
    // as they are.
    for (size_t i = from; i + 2 < mesh.mIndices.size(); i += 3) {
        const MeshVertex& a = mesh.mVertices[mesh.mIndices[i]];
        const MeshVertex& b = mesh.mVertices[mesh.mIndices[i + 1]];
        const MeshVertex& c = mesh.mVertices[mesh.mIndices[i + 2]];
        const glm::vec3 face = glm::cross(b.mPosition - a.mPosition, c.mPosition - a.mPosition);
        if (glm::dot(face, a.mNormal + b.mNormal + c.mNormal) < 0.0f)
            std::swap(mesh.mIndices[i + 1], mesh.mIndices[i + 2]);
    }
}

// The corners must follow each other round the quad, because both triangles share the a-c
// diagonal.
void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.mIndices.insert(m.mIndices.end(), {a, b, c, a, c, d});
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)`; quads between neighbours.
template <class F>
void Grid(MeshData& m, int columns, int rows, F&& at) {
    // Indices start after the vertices already in the mesh, so a grid can be added to one that is
    // not empty.
    const uint32_t base = uint32_t(m.mVertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            m.mVertices.push_back(at(float(c) / float(columns), float(r) / float(rows)));
    const uint32_t stride = uint32_t(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // With 28 columns the stride is 29, so row 1, column 2 of a first grid is vertex 31
            // and its quad is 31, 32, 61, 60. On closed shapes the extra last column repeats the
            // first one's positions with u at 1, so the texture does not run backwards across the
            // seam.
            const uint32_t i = base + uint32_t(r) * stride + uint32_t(c);
            Quad(m, i, i + 1, i + stride + 1, i + stride);
        }
}

}  // namespace

MeshData MakeSphereMesh(int segments, int rings) {
    MeshData m;
    Grid(m, segments, rings, [](float u, float v) {
        const float lon = u * 2.0f * kPi;
        // Latitude runs from -90 degrees at v 0 to 90 at v 1, so the whole first and last rows
        // fall together at the poles.
        const float lat = (v - 0.5f) * kPi;
        const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        return MeshVertex{n * 0.5f, n, {u, v}};
    });
    OrientTriangles(m);
    return m;
}

MeshData MakeBoxMesh() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u has to be an axis that is not parallel to the normal, or the cross product would be
        // zero. For the normal (1, 0, 0) u is y and v is z.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // Each face has four vertices of its own, 24 in all, because a shared corner could hold
        // only one normal.
        const uint32_t base = uint32_t(m.mVertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            m.mVertices.push_back(
                {(n + u * c[0] + v * c[1]) * 0.5f, n, {c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f}});
        Quad(m, base, base + 1, base + 2, base + 3);
    }
    OrientTriangles(m);
    return m;
}

namespace {

// Adds a fan around a centre vertex. The rim has segments + 1 vertices, the last on top of the
// first, so centre + 2 + s stays in range for the last triangle.
void AppendDisc(MeshData& m, float y, float ny, int segments) {
    const uint32_t centre = uint32_t(m.mVertices.size());
    m.mVertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = float(s) / float(segments) * 2.0f * kPi;
        m.mVertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                               {0, ny, 0},
                               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s)
        m.mIndices.insert(m.mIndices.end(), {centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s)});
}

}  // namespace

MeshData MakeCylinderMesh(int segments) {
    MeshData m;
    Grid(m, segments, 1, [](float u, float v) {
        const float a = u * 2.0f * kPi;
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        return MeshVertex{glm::vec3(n.x * 0.5f, v - 0.5f, n.z * 0.5f), n, {u, v}};
    });
    // The discs bring their own rim vertices, since the side's normals point outward and theirs
    // along y.
    AppendDisc(m, 0.5f, 1.0f, segments);
    AppendDisc(m, -0.5f, -1.0f, segments);
    OrientTriangles(m);
    return m;
}

MeshData MakeCapsuleMesh(int segments, int rings) {
    MeshData m;
    // One grid from the bottom pole to the top one; the middle row pair is the straight part.
    const int rows = 2 * rings + 1;
    Grid(m, segments, rows, [&](float u, float v) {
        // Grid passes v as row / rows, and rounding gets the whole row number back. With 8 rings
        // there are 18 rows of vertices: 0 to 8 form the lower half, from y -1 to -0.5, and 9 to
        // 17 the upper, from 0.5 to 1. Rows 8 and 9 both have latitude 0, and the quads between
        // them are the straight part.
        const int row = int(std::lround(v * float(rows)));
        const bool top = row > rings;
        const float f = top ? float(row - rings - 1) / float(rings) : float(row) / float(rings);
        const float lat = top ? f * 0.5f * kPi : (f - 1.0f) * 0.5f * kPi;
        const float lon = u * 2.0f * kPi;
        const glm::vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        glm::vec3 p = n * 0.5f;
        p.y += top ? 0.5f : -0.5f;
        return MeshVertex{p, n, {u, v}};
    });
    OrientTriangles(m);
    return m;
}

MeshData MakeRingMesh(float tubeRadius, int segments, int sides) {
    MeshData m;
    // The tube's centre circle is drawn in by the tube's radius so that the outer diameter stays
    // 1: 0.5 - 0.09 gives 0.41, and 0.41 + 0.09 reaches 0.5.
    const float major = 0.5f - tubeRadius;
    Grid(m, segments, sides, [&](float u, float v) {
        const float a = u * 2.0f * kPi;
        const float b = v * 2.0f * kPi;
        const glm::vec3 radial(std::cos(a), std::sin(a), 0.0f);
        const glm::vec3 n = radial * std::cos(b) + glm::vec3(0, 0, 1) * std::sin(b);
        return MeshVertex{radial * major + n * tubeRadius, n, {u, v}};
    });
    OrientTriangles(m);
    return m;
}

MeshData MakeQuadMesh() {
    MeshData m;
    const glm::vec3 n(0, 0, -1);
    m.mVertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                   {{0.5f, -0.5f, 0}, n, {1, 0}},
                   {{0.5f, 0.5f, 0}, n, {1, 1}},
                   {{-0.5f, 0.5f, 0}, n, {0, 1}}};
    Quad(m, 0, 1, 2, 3);
    // As listed, the corners turn to face +z, against the normal, so both triangles get flipped
    // here.
    OrientTriangles(m);
    return m;
}

void AppendTubeMesh(const std::vector<glm::vec3>& points, float radius, int sides, MeshData& out) {
    // Fewer than two points or three sides leave `out` untouched.
    if (points.size() < 2 || sides < 3) return;
    const size_t start = out.mIndices.size();
    const uint32_t base = uint32_t(out.mVertices.size());
    // Frames carried along the curve (parallel transport), so the tube does not twist.
    glm::vec3 tangent = glm::normalize(points[1] - points[0] + glm::vec3(1e-7f, 0, 0));
    // The starting normal is z unless the tube itself runs nearly along z, where too little would
    // be left once the tangent's part is removed.
    glm::vec3 normal = std::abs(tangent.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    normal = glm::normalize(normal - tangent * glm::dot(normal, tangent));
    float along = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        // The last point has no next one and takes the direction of the segment before it.
        glm::vec3 next = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        // A repeated point has no direction, so it keeps the frame of the point before.
        if (glm::length(next) > 1e-6f) {
            const glm::vec3 t = glm::normalize(next);
            // Taking out the part along the new tangent tilts the old normal just enough to be
            // square to it, which carries the frame on without a spin.
            normal = normal - t * glm::dot(normal, t);
            if (glm::length(normal) < 1e-5f) normal = glm::vec3(0, 0, 1);
            normal = glm::normalize(normal);
            tangent = t;
        }
        // The second texture coordinate is the length travelled, not a fraction: points at 0, 1
        // and 3 along a line get 0, 1 and 3.
        if (i > 0) along += glm::length(points[i] - points[i - 1]);
        const glm::vec3 binormal = glm::cross(tangent, normal);
        for (int s = 0; s <= sides; ++s) {
            const float a = float(s) / float(sides) * 2.0f * kPi;
            const glm::vec3 n = normal * std::cos(a) + binormal * std::sin(a);
            out.mVertices.push_back({points[i] + n * radius, n, {float(s) / float(sides), along}});
        }
    }
    const uint32_t stride = uint32_t(sides + 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = base + uint32_t(i) * stride + uint32_t(s);
            Quad(out, a, a + 1, a + stride + 1, a + stride);
        }
    // Starting at the old end of the indices leaves the triangles that were already in `out`
    // alone.
    OrientTriangles(out, start);
}

}  // namespace engine
