#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A uniform Catmull-Rom curve through its control points (open or closed), with an arc-length
// table. The normalised parameter t runs from 0 (first point) to 1 (last point, or back to the
// first on a closed curve) in equal steps per segment; distances are arc lengths along the curve.
// Rebuilding reuses the arrays, so a curve that is rebuilt with as many points does not allocate.
class CatmullRomCurve {
public:
    static constexpr int kSamplesPerSegment = 16;

    // Fewer than two points leave the curve empty (Valid() is false).
    void Build(const std::vector<glm::vec3>& points, bool closed);
    // Makes room for a curve through up to `points` points (open or closed), so building one
    // does not allocate.
    void Reserve(size_t points);
    bool Valid() const { return mSegments > 0; }
    int SegmentCount() const { return mSegments; }
    float Length() const { return mDistances.empty() ? 0.0f : mDistances.back(); }

    glm::vec3 Point(float t) const;
    glm::vec3 Derivative(float t) const;  // dP/dt
    float ParameterToDistance(float t) const;
    // Exact: solves the arc-length integral for the parameter. `distance` is clamped to the curve.
    float DistanceToParameter(float distance) const;
    // Fast: interpolates in the arc-length table (within a sixteenth of a segment).
    float DistanceToParameterFast(float distance) const;
    glm::vec3 PointAtDistance(float distance) const { return Point(DistanceToParameter(distance)); }
    // Fast: on the chord between the two nearest table samples.
    glm::vec3 PointAtDistanceFast(float distance) const;

private:
    struct Segment {
        glm::vec3 a, b, c, d;  // P(u) = a + b u + c u² + d u³ for u in [0, 1]
    };
    glm::vec3 SegmentPoint(int segment, float u) const;
    glm::vec3 SegmentDerivative(int segment, float u) const;  // dP/du
    float SegmentLength(int segment, float u0, float u1) const;
    void Locate(float t, int& segment, float& u) const;
    int SampleBelow(float distance) const;

    int mSegments = 0;
    std::vector<Segment> mPolynomials;
    std::vector<float> mDistances;  // cumulative length at each table sample
    std::vector<glm::vec3> mSamplePoints;
};

}  // namespace engine
