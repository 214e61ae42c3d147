/*
 * Fits a smooth curve through a list of points and converts between the parameter t in [0, 1] and
 * distance along the curve. Build makes one cubic per segment, then tabulates distance and
 * position at even steps of each segment; the queries read those tables, so Build has to come
 * first. Going from distance to parameter starts with a binary search of the table, followed by
 * Newton steps or, in the Fast variants, by linear interpolation.
 */
#include "engine/spline/CatmullRomCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f, 0.2369268851f};

// NaN and both infinities become 0, so Locate never converts a non-finite number to int.
float Clamp01(float t) {
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void CatmullRomCurve::Build(const std::vector<glm::vec3>& points, bool closed) {
    const int n = int(points.size());
    mPolynomials.clear();
    mDistances.clear();
    mSamplePoints.clear();
    // Fewer than two points leave the curve empty. Closing needs at least three; two points give
    // one open segment even when `closed` is set.
    mSegments = n < 2 ? 0 : (closed && n > 2 ? n : n - 1);
    if (mSegments == 0) return;
    const bool wrap = closed && n > 2;
    // Open ends get a mirrored phantom point, so the curve leaves its end points straight on.
    auto at = [&](int i) -> glm::vec3 {
        // The second modulo is for negative indices, as % keeps the sign: with n = 4, index -1
        // becomes (-1 + 4) % 4 = 3.
        if (wrap) return points[size_t(((i % n) + n) % n)];
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= n) return 2.0f * points[size_t(n - 1)] - points[size_t(n - 2)];
        return points[size_t(i)];
    };
    mPolynomials.reserve(size_t(mSegments));
    for (int s = 0; s < mSegments; ++s) {
        // Segment s runs from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the tangents. The
        // tangent at p1 is half of p2 - p0, and the segment before ends with the same one, so
        // joins are smooth. For an open curve starting 0, 2 the phantom is -2 and the first
        // tangent is 0.5 * (2 + 2) = 2, straight towards the second point.
        const glm::vec3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        mPolynomials.push_back({p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
                                0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3)});
    }
    const int samples = mSegments * kSamplesPerSegment;
    mDistances.reserve(size_t(samples + 1));
    mSamplePoints.reserve(size_t(samples + 1));
    mDistances.push_back(0.0f);
    // Entry 0 is the start of the curve; after it, entry s * kSamplesPerSegment + k belongs to u =
    // k / kSamplesPerSegment of segment s. SegmentPoint reads mPolynomials, so the cubics must be
    // complete by now.
    mSamplePoints.push_back(SegmentPoint(0, 0.0f));
    float total = 0.0f;
    for (int s = 0; s < mSegments; ++s)
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            const float u0 = float(k) / kSamplesPerSegment, u1 = float(k + 1) / kSamplesPerSegment;
            total += SegmentLength(s, u0, u1);
            mDistances.push_back(total);
            mSamplePoints.push_back(SegmentPoint(s, u1));
        }
}

void CatmullRomCurve::Reserve(size_t points) {
    // A closed curve has as many segments as points, an open one one fewer.
    mPolynomials.reserve(points);
    // The extra entry is the start sample.
    mDistances.reserve(points * kSamplesPerSegment + 1);
    mSamplePoints.reserve(points * kSamplesPerSegment + 1);
}

glm::vec3 CatmullRomCurve::SegmentPoint(int s, float u) const {
    const Segment& g = mPolynomials[size_t(s)];
    return g.a + u * (g.b + u * (g.c + u * g.d));
}

glm::vec3 CatmullRomCurve::SegmentDerivative(int s, float u) const {
    const Segment& g = mPolynomials[size_t(s)];
    return g.b + u * (2.0f * g.c + u * 3.0f * g.d);
}

// Integrates speed over [u0, u1]. The nodes are moved from [-1, 1] by `mid + half * node` and the
// sum is scaled by `half`. The weights add up to 2, so a constant speed v gives v * (u1 - u0); an
// empty interval gives 0.
float CatmullRomCurve::SegmentLength(int s, float u0, float u1) const {
    const float half = 0.5f * (u1 - u0), mid = 0.5f * (u1 + u0);
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i)
        sum += kWeights[i] * glm::length(SegmentDerivative(s, mid + half * kNodes[i]));
    return sum * half;
}

void CatmullRomCurve::Locate(float t, int& segment, float& u) const {
    const float x = Clamp01(t) * float(mSegments);
    // With 4 segments, t = 0.6 gives x = 2.4: segment 2, u = 0.4. At t = 1, x is 4, and the cap
    // selects segment 3 with u = 1 instead of a segment past the end.
    segment = std::min(int(x), mSegments - 1);
    u = x - float(segment);
}

glm::vec3 CatmullRomCurve::Point(float t) const {
    if (!Valid()) return glm::vec3(0.0f);
    int s;
    float u;
    Locate(t, s, u);
    return SegmentPoint(s, u);
}

glm::vec3 CatmullRomCurve::Derivative(float t) const {
    if (!Valid()) return glm::vec3(0.0f);
    int s;
    float u;
    Locate(t, s, u);
    // The chain rule: u runs mSegments times as fast as t.
    return SegmentDerivative(s, u) * float(mSegments);
}

float CatmullRomCurve::ParameterToDistance(float t) const {
    if (!Valid()) return 0.0f;
    int s;
    float u;
    Locate(t, s, u);
    // Capped because u can be exactly 1. Only the piece after sample k is integrated; the table
    // supplies the rest.
    const int k = std::min(int(u * kSamplesPerSegment), kSamplesPerSegment - 1);
    const float u0 = float(k) / kSamplesPerSegment;
    return mDistances[size_t(s * kSamplesPerSegment + k)] + SegmentLength(s, u0, u);
}

int CatmullRomCurve::SampleBelow(float distance) const {
    // The last sample whose distance is at most `distance`, below the final one.
    auto it = std::upper_bound(mDistances.begin(), mDistances.end(), distance);
    int j = int(it - mDistances.begin()) - 1;
    // The upper limit keeps entry j + 1 readable for the callers.
    return std::clamp(j, 0, int(mDistances.size()) - 2);
}

float CatmullRomCurve::DistanceToParameter(float distance) const {
    if (!Valid()) return 0.0f;
    const float length = Length();
    if (!std::isfinite(distance) || distance <= 0.0f || length <= 0.0f) return 0.0f;
    if (distance >= length) return 1.0f;
    const int j = SampleBelow(distance);
    const int s = j / kSamplesPerSegment;
    const float lo0 = float(j % kSamplesPerSegment) / kSamplesPerSegment;
    float lo = lo0, hi = lo0 + 1.0f / kSamplesPerSegment;
    const float target = distance - mDistances[size_t(j)];
    const float span = mDistances[size_t(j + 1)] - mDistances[size_t(j)];
    // The first guess assumes even speed within the step; a step of zero length starts at its
    // lower end.
    float u = span > 0.0f ? lo + (hi - lo) * (target / span) : lo;
    // Newton on the arc-length integral, kept inside the sample's interval by bisection.
    for (int iteration = 0; iteration < 8; ++iteration) {
        const float error = SegmentLength(s, lo0, u) - target;
        // The tolerance is relative for curves longer than 1 and absolute for shorter ones.
        if (std::abs(error) < 1e-6f * std::max(1.0f, length)) break;
        // The bracket shrinks before the next guess is made, so that guess is checked against the
        // tighter bounds.
        if (error > 0.0f)
            hi = u;
        else
            lo = u;
        const float speed = glm::length(SegmentDerivative(s, u));
        // Speed is the derivative of arc length by u, which makes this the Newton step. Near zero
        // speed the division would blow up, so the interval is halved instead.
        float next = speed > 1e-12f ? u - error / speed : 0.5f * (lo + hi);
        // The negated form also catches NaN.
        if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
        u = next;
    }
    return (float(s) + u) / float(mSegments);
}

float CatmullRomCurve::DistanceToParameterFast(float distance) const {
    if (!Valid()) return 0.0f;
    const float length = Length();
    if (!std::isfinite(distance) || distance <= 0.0f || length <= 0.0f) return 0.0f;
    if (distance >= length) return 1.0f;
    const int j = SampleBelow(distance);
    const float span = mDistances[size_t(j + 1)] - mDistances[size_t(j)];
    const float f = span > 0.0f ? (distance - mDistances[size_t(j)]) / span : 0.0f;
    // Skips the integral by treating speed as even within a step: j = 5 and f = 0.5 mean 5.5 steps
    // out of the total.
    return (float(j) + f) / float(mSegments * kSamplesPerSegment);
}

glm::vec3 CatmullRomCurve::PointAtDistanceFast(float distance) const {
    if (!Valid()) return glm::vec3(0.0f);
    const float length = Length();
    if (!std::isfinite(distance) || distance <= 0.0f || length <= 0.0f) return mSamplePoints.front();
    if (distance >= length) return mSamplePoints.back();
    const int j = SampleBelow(distance);
    const float span = mDistances[size_t(j + 1)] - mDistances[size_t(j)];
    const float f = span > 0.0f ? (distance - mDistances[size_t(j)]) / span : 0.0f;
    // Blends two stored positions, so between samples the result lies on the chord rather than on
    // the cubic itself.
    return glm::mix(mSamplePoints[size_t(j)], mSamplePoints[size_t(j + 1)], f);
}

}  // namespace engine
