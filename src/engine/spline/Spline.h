#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"
#include "engine/spline/CatmullRomCurve.h"

namespace engine {

// What a distance beyond the ends of a spline means.
enum class SplineClamping { Clamp, Loop, PingPong };

// A curve through control points set on the object (local space), answered in world space: it
// follows the object when it moves. The normalised parameter runs from 0 (start) to 1 (end) in
// equal steps per segment; distances are world-space arc lengths from the start. The curve is
// rebuilt on the next query after the points or the object's placement change.
class Spline final : public Component {
public:
    std::vector<glm::vec3> mControlPoints;
    bool mClosed = false;

    static const FieldList& Fields();

    // Whether the spline has a curve to answer with (two control points or more).
    bool IsInitialized() const;
    float Length() const;

    glm::vec3 PointAt(float t) const;
    // Exact: the point `distance` units along the curve (clamped to it).
    glm::vec3 PointAtDistance(float distance) const;
    // Fast: within a sixteenth of a segment of the exact point, on the curve's chord.
    glm::vec3 PointAtDistanceFast(float distance) const;
    float DistanceToParameter(float distance, SplineClamping clamping = SplineClamping::Clamp) const;
    float ParameterToDistance(float t) const;

    // Unit direction of travel at t.
    glm::vec3 TangentAt(float t) const;
    // A rotation whose forward (+Z) runs along the curve at t (against it when `inverse`), with its
    // up as close to the object's up as the curve allows.
    glm::quat OrientationAt(float t, bool inverse = false) const;

    // Rebuilds now (queries do it on their own when something changed).
    void Refresh();

private:
    const CatmullRomCurve& Curve() const;
    float ClampDistance(float distance, SplineClamping clamping) const;
    void WarnEmpty() const;

    mutable CatmullRomCurve mCurve;
    mutable std::vector<glm::vec3> mBuiltFrom;  // control points of the built curve
    mutable std::vector<glm::vec3> mWorldPoints;
    mutable uint64_t mBuiltStamp = 0;
    mutable bool mBuiltClosed = false;
    mutable bool mBuilt = false;
    mutable bool mWarned = false;
};

// Registers Spline with the template component registry.
void RegisterSplineComponents();

}  // namespace engine
