/*
 * Answers world-space position, distance and direction queries for a curve whose control points
 * are set in an object's local space. The queries go through Curve(), which moves the points to
 * world space and rebuilds the cached curve when the points, the closed flag or the transform's
 * stamp differ from the last build. Const queries may therefore rewrite the mutable caches, so
 * calls on one spline from several threads need outside locking. A single flag shared by both
 * warnings limits a spline to one log line.
 */
#include "engine/spline/Spline.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateRegistry.h"

namespace engine {
namespace {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 u = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // A look rotation needs an up that is not parallel to forward, or there is no sideways axis to
    // derive. Past a dot of 0.9999 a world axis replaces up: Z normally, X when forward itself
    // lies near Z.
    if (std::abs(glm::dot(forward, u)) > 0.9999f)
        u = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::quatLookAtLH(forward, u);  // forward is +Z, as Transform::LookAt
}

}  // namespace

const FieldList& Spline::Fields() {
    static const FieldList fields{{"mControlPoints", &Spline::mControlPoints}, {"mClosed", &Spline::mClosed}};
    return fields;
}

void RegisterSplineComponents() {
    ComponentRegistry::Register<Spline>("Spline");
}

const CatmullRomCurve& Spline::Curve() const {
    const Transform* t = transform();
    const uint64_t stamp = t ? t->HierarchyStamp() : 0;
    if (mBuilt && stamp == mBuiltStamp && mBuiltClosed == mClosed && mBuiltFrom == mControlPoints)
        return mCurve;
    mBuiltFrom = mControlPoints;  // reuses the capacity
    mWorldPoints.clear();
    for (const glm::vec3& p : mControlPoints) {
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        if (!finite && !mWarned) {
            mWarned = true;
            Log::Warn("spline on '{}': a control point is not finite; the origin stands in for it",
                      gameObject() ? gameObject()->Name() : "?");
        }
        const glm::vec3 local = finite ? p : glm::vec3(0.0f);
        mWorldPoints.push_back(t ? t->TransformPoint(local) : local);
    }
    mCurve.Build(mWorldPoints, mClosed);
    mBuiltStamp = stamp;
    mBuiltClosed = mClosed;
    mBuilt = true;
    return mCurve;
}

void Spline::Refresh() {
    // Dropping the flag forces a rebuild even when points, closed flag and stamp all still match.
    mBuilt = false;
    Curve();
}

void Spline::WarnEmpty() const {
    if (mWarned) return;
    mWarned = true;
    Log::Warn("spline on '{}' has {} control points; it needs two to answer",
              gameObject() ? gameObject()->Name() : "?", mControlPoints.size());
}

bool Spline::IsInitialized() const {
    return Curve().Valid();
}

float Spline::Length() const {
    return Curve().Length();
}

glm::vec3 Spline::PointAt(float t) const {
    const CatmullRomCurve& curve = Curve();
    // With a single control point the answer is that point; with none it is the object's position,
    // or the origin without a transform.
    if (!curve.Valid()) {
        WarnEmpty();
        return mWorldPoints.empty() ? (transform() ? transform()->Position() : glm::vec3(0.0f))
                                    : mWorldPoints[0];
    }
    return curve.Point(t);
}

glm::vec3 Spline::PointAtDistance(float distance) const {
    return PointAt(Curve().DistanceToParameter(distance));
}

glm::vec3 Spline::PointAtDistanceFast(float distance) const {
    const CatmullRomCurve& curve = Curve();
    if (!curve.Valid()) return PointAt(0.0f);
    return curve.PointAtDistanceFast(distance);
}

float Spline::ClampDistance(float distance, SplineClamping clamping) const {
    const float length = Curve().Length();
    if (!std::isfinite(distance) || length <= 0.0f) return 0.0f;
    switch (clamping) {
        // With length 10, 13 becomes 3 and -3 becomes 7. A distance of exactly 10 becomes 0, the
        // start.
        case SplineClamping::Loop: {
            float d = std::fmod(distance, length);
            return d < 0.0f ? d + length : d;
        }
        // The period is there and back: with length 10, 13 folds to 20 - 13 = 7 and 25 to 5.
        // Taking the absolute value mirrors negative distances, so -3 becomes 3.
        case SplineClamping::PingPong: {
            float d = std::fmod(std::abs(distance), 2.0f * length);
            return d > length ? 2.0f * length - d : d;
        }
        case SplineClamping::Clamp:
            break;
    }
    return distance < 0.0f ? 0.0f : distance > length ? length : distance;
}

float Spline::DistanceToParameter(float distance, SplineClamping clamping) const {
    return Curve().DistanceToParameter(ClampDistance(distance, clamping));
}

float Spline::ParameterToDistance(float t) const {
    return Curve().ParameterToDistance(t);
}

glm::vec3 Spline::TangentAt(float t) const {
    const CatmullRomCurve& curve = Curve();
    glm::vec3 d = curve.Derivative(t);
    if (glm::length(d) < 1e-9f) {
        // A standing point (repeated control points): look a little further along.
        d = curve.Point(std::min(1.0f, t + 1e-3f)) - curve.Point(std::max(0.0f, t - 1e-3f));
    }
    const float length = glm::length(d);
    // When the neighbouring points coincide as well, +Z is returned, so callers avoid a division
    // by zero and still get a unit vector.
    return length > 1e-9f ? d / length : glm::vec3(0, 0, 1);
}

glm::quat Spline::OrientationAt(float t, bool inverse) const {
    // Only forward is negated; up stays the object's up, so `inverse` turns the result around
    // without rolling it upside down.
    const glm::vec3 forward = TangentAt(t) * (inverse ? -1.0f : 1.0f);
    const glm::vec3 up = transform() ? transform()->Up() : glm::vec3(0, 1, 0);
    return LookRotation(forward, up);
}

}  // namespace engine
