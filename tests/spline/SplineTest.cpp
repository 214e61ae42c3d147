/*
 * Checks a spline queried by parameter, which runs from 0 to 1 over the whole curve, and by
 * distance along it in world units. The tests put a Spline component on a new object, fill its
 * control points directly and then ask for points, lengths, tangents and rotations. Arc lengths
 * are compared with a separate measurement that uses only PointAt. The scene is cleared after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/spline/Spline.h"

using namespace engine;

namespace {

class SplineTest : public ::testing::Test {
protected:
    void TearDown() override { Scene::Active().Clear(); }

    // The scene holds the object, so the returned pointer is good until TearDown clears it. The
    // points are written straight into the component, with no call to rebuild anything.
    Spline* Make(std::vector<glm::vec3> points, bool closed = false) {
        auto* object = GameObject::Create("Line");
        auto* spline = object->AddComponent<Spline>();
        spline->mControlPoints = std::move(points);
        spline->mClosed = closed;
        return spline;
    }
    // A bent track like a born line: down, then sideways.
    Spline* Bent() { return Make({{0, 10, 0}, {0, 6, 0}, {2, 4, 0}, {6, 3, 0}, {9, 3, 1}}); }

    // Arc length measured independently on a very fine polyline through PointAt.
    static float PolylineLength(const Spline& s, float t0, float t1) {
        // The chords of 5000 steps are slightly shorter than the curve itself, which the callers'
        // tolerances allow for. The sum is kept in double so that thousands of tiny steps do not
        // add up their rounding errors.
        const int steps = 5000;
        double length = 0.0;
        glm::dvec3 last = s.PointAt(t0);
        for (int i = 1; i <= steps; ++i) {
            const glm::dvec3 p = s.PointAt(t0 + (t1 - t0) * float(i) / float(steps));
            length += glm::length(p - last);
            last = p;
        }
        return float(length);
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(SplineTest, TwoPointsMakeAStraightLineWalkedAtEvenSpeed) {
    Spline* s = Make({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(s->IsInitialized());
    EXPECT_NEAR(s->Length(), 10.0f, 1e-4f);
    ExpectNear(s->PointAt(0.25f), {2.5f, 0, 0}, 1e-4f);
    ExpectNear(s->PointAtDistance(7.0f), {7, 0, 0}, 1e-4f);
    // On a straight line of length 10 the parameter is simply the share of the distance: 4 / 10 =
    // 0.4.
    EXPECT_NEAR(s->DistanceToParameter(4.0f), 0.4f, 1e-5f);
}

TEST_F(SplineTest, ExactDistanceMatchesAnIndependentArcLength) {
    Spline* s = Bent();
    EXPECT_NEAR(s->Length(), PolylineLength(*s, 0.0f, 1.0f), 1e-3f);
    for (float d : {0.5f, 3.0f, 4.0f, 7.77f, 11.0f}) {
        // The parameter is checked in two ways: by measuring the curve from 0 to t on the
        // polyline, and by converting it back with ParameterToDistance. Both must return the
        // distance that went in.
        const float t = s->DistanceToParameter(d);
        EXPECT_NEAR(PolylineLength(*s, 0.0f, t), d, 2e-3f) << "distance " << d;
        EXPECT_NEAR(s->ParameterToDistance(t), d, 1e-4f) << "distance " << d;
        ExpectNear(s->PointAtDistance(d), s->PointAt(t), 1e-5f);
        // The fast forms stay close to the exact ones.
        ExpectNear(s->PointAtDistanceFast(d), s->PointAtDistance(d), 0.02f);
    }
    // The curve starts and ends exactly on the first and last control points.
    ExpectNear(s->PointAt(0.0f), {0, 10, 0}, 1e-5f);
    ExpectNear(s->PointAt(1.0f), {9, 3, 1}, 1e-5f);
}

// Distances are multiples of the length, so the rows hold whatever the length of the track is.
struct ClampCase {
    const char* name;
    SplineClamping clamping;
    float distance;  // as a multiple of the length
    float expected;  // distance the parameter lands on, as a multiple of the length
};

// Inherits the fixture as well as the parameter interface, so that Make and Bent can be used in
// the parameterised test.
class SplineClampTest : public SplineTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SplineClampTest, DistanceBeyondTheEnds) {
    Spline* s = Bent();
    const float length = s->Length();
    const float t = s->DistanceToParameter(GetParam().distance * length, GetParam().clamping);
    // Compared as distances because on a bent track the parameter does not grow evenly with
    // distance.
    EXPECT_NEAR(s->ParameterToDistance(t), GetParam().expected * length, 1e-3f);
}

// Loop keeps the part within one length, so 1.25 becomes 0.25 and -0.25 becomes 0.75. PingPong
// turns round at each end: 1.25 comes back to 0.75, and 2.25 has turned twice and stands at 0.25.
INSTANTIATE_TEST_SUITE_P(Modes, SplineClampTest,
                         ::testing::Values(ClampCase{"ClampBelow", SplineClamping::Clamp, -0.5f, 0.0f},
                                           ClampCase{"ClampAbove", SplineClamping::Clamp, 1.5f, 1.0f},
                                           ClampCase{"ClampInside", SplineClamping::Clamp, 0.3f, 0.3f},
                                           ClampCase{"LoopAbove", SplineClamping::Loop, 1.25f, 0.25f},
                                           ClampCase{"LoopBelow", SplineClamping::Loop, -0.25f, 0.75f},
                                           ClampCase{"PingPongAbove", SplineClamping::PingPong, 1.25f, 0.75f},
                                           ClampCase{"PingPongTwice", SplineClamping::PingPong, 2.25f,
                                                     0.25f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SplineTest, AnswersInWorldSpaceAndFollowsTheObject) {
    Spline* s = Make({{0, 0, 0}, {0, 0, 4}});
    auto* parent = GameObject::Create("Board");
    s->gameObject()->SetParent(parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale(glm::vec3(2.0f));
    // Only the parent is moved and scaled, yet the answers change: the local point (0, 0, 4)
    // doubles to 8 along z and shifts by 10 along x. The length doubles with it, from 4 to 8.
    ExpectNear(s->PointAt(0.0f), {10, 0, 0}, 1e-5f);
    ExpectNear(s->PointAt(1.0f), {10, 0, 8}, 1e-5f);
    EXPECT_NEAR(s->Length(), 8.0f, 1e-4f);
    // Turned a quarter about y, the line now runs along +x.
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    // The quarter turn takes the 8 along z to 8 along x, and the parent's 10 makes it 18.
    ExpectNear(s->PointAt(1.0f), {18, 0, 0}, 1e-4f);
    ExpectNear(s->TangentAt(0.5f), {1, 0, 0}, 1e-4f);
}

TEST_F(SplineTest, OrientationLooksAlongTheCurveOrBack) {
    Spline* s = Bent();
    for (float t : {0.1f, 0.5f, 0.9f}) {
        const glm::vec3 tangent = s->TangentAt(t);
        // The local z axis of the rotation is the one that looks along the curve.
        ExpectNear(s->OrientationAt(t) * glm::vec3(0, 0, 1), tangent, 1e-4f);
        ExpectNear(s->OrientationAt(t, /*inverse=*/true) * glm::vec3(0, 0, 1), -tangent, 1e-4f);
    }
    // Along +x, the up stays the object's up.
    Spline* flat = Make({{0, 0, 0}, {5, 0, 0}});
    ExpectNear(flat->OrientationAt(0.5f) * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-4f);
    // Straight down, where up cannot stay up, the rotation is still well formed.
    Spline* down = Make({{0, 5, 0}, {0, 0, 0}});
    // Here the tangent is parallel to the up direction, so up cannot settle the roll. Only unit
    // length and the look direction are checked.
    const glm::quat q = down->OrientationAt(0.5f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0}, 1e-4f);
}

TEST_F(SplineTest, InitialisedOnlyWithTwoPointsAndNoticesEdits) {
    Spline* s = Make({{1, 2, 3}});
    EXPECT_FALSE(s->IsInitialized());
    // A single point is no curve, but it still answers: the length is 0 and the parameter 0.5
    // gives the point itself.
    EXPECT_EQ(s->Length(), 0.0f);
    ExpectNear(s->PointAt(0.5f), {1, 2, 3}, 1e-6f);
    // The point is added to the public vector without telling the spline, and the next queries
    // must already see it: z runs from 3 to 8, a length of 5.
    s->mControlPoints.push_back({1, 2, 8});
    EXPECT_TRUE(s->IsInitialized());
    EXPECT_NEAR(s->Length(), 5.0f, 1e-4f);
}

TEST_F(SplineTest, ClosedLoopReturnsToItsStart) {
    Spline* s = Make({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, /*closed=*/true);
    ExpectNear(s->PointAt(1.0f), s->PointAt(0.0f), 1e-5f);
    // Closing four points makes four segments, so a quarter of the parameter range ends on the
    // second point.
    ExpectNear(s->PointAt(0.25f), {4, 0, 0}, 1e-5f);
    // 16 is the perimeter of the square through the points; the curve may be up to a tenth
    // shorter.
    EXPECT_GT(s->Length(), 16.0f * 0.9f);
    // One and a half lengths wrap to half a length past the start.
    const float t = s->DistanceToParameter(s->Length() * 1.5f, SplineClamping::Loop);
    EXPECT_NEAR(s->ParameterToDistance(t), s->Length() * 0.5f, 1e-3f);
}

TEST_F(SplineTest, RepeatedPointsAndBadValuesGiveFiniteAnswers) {
    // Repeated points make standing segments (a uniform Catmull-Rom curve overshoots a little
    // around them): every answer must still be finite and well formed.
    Spline* s = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {0, 0, 3}});
    // The curve has to get from z 0 to z 3, so it cannot be shorter than 3.
    EXPECT_GE(s->Length(), 3.0f);
    // Covers a distance before the start, both ends, the middle, one far past the end, and NaN,
    // which fails every ordered comparison and so can slip through a plain range clamp.
    for (float d : {-1.0f, 0.0f, 1.5f, 3.0f, 99.0f, std::nanf("")}) {
        const glm::vec3 p = s->PointAtDistance(d);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d;
        // A standing segment has no direction of its own, and normalising a zero tangent would
        // give NaN; the rotation must still have unit length.
        const glm::quat q = s->OrientationAt(s->DistanceToParameter(d));
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f) << d;
    }
    // With NaN in a control point there is no right place to expect, so the test asks only for
    // finite coordinates.
    Spline* bad = Make({{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 0, 3}});
    const glm::vec3 p = bad->PointAtDistance(1.0f);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
