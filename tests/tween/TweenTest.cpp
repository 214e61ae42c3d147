/*
 * Drives the tween driver by stepping a real App in fixed frames and reading back transforms,
 * callbacks and handle state. Each test starts from one scene object at the origin, creates tweens
 * through the driver, advances some frames and checks where the object stands. The scene and the
 * clock are global, so they are put back after each test. Easing curves and loop types run from
 * tables of cases, while two tests compare heap allocation counts around path tweens.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/TweenDriver.h"
#include "support/AllocationCounter.h"

KESTREL_COUNT_ALLOCATIONS()

using namespace engine;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so 8 frames are exactly one second

// Members initialise in declaration order, and two of them depend on it: the driver takes the app,
// and box points into object. Once a test destroys object, box dangles and must not be read again.
class TweenTest : public ::testing::Test {
protected:
    App app;
    TweenDriver tweens{app};
    GameObject* object = GameObject::Create("Box");
    Transform* box = &object->transform();

    // Runs before the fixture's members are destroyed, so the app and the driver still exist while
    // the scene's objects go. The clock reset matters because a test may leave the time scale at
    // 0, which would freeze scaled tweens in the next one.
    void TearDown() override {
        Scene::Active().Clear();
        Time::Reset();
    }
    // Advances n / 8 seconds of unscaled time, so Frames(4) is half a second and Frames(8) ends a
    // one-second tween exactly.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(kDt);
    }
};

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, MatchesThePennerCurve) {
    EXPECT_NEAR(EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, below the start value. The
// InExpo case pins the start: the bare formula 2^(10(t-1)) gives about 0.00098 at t = 0, outside
// the 1e-4 tolerance, so the curve has to return zero there. The names become test name suffixes
// and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.3f, 0.3f},
                                           EaseCase{"InQuad", Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{"InCubic", Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{"InBackDipsBelowZero", Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{"OutBounceEnd", Ease::OutBounce, 1.0f, 1.0f},
                                           EaseCase{"InExpoStart", Ease::InExpo, 0.0f, 0.0f},
                                           EaseCase{"OutElasticEnd", Ease::OutElastic, 1.0f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, MoveReachesItsTargetOnTimeAndCompletesOnce) {
    int completed = 0;
    Tween t = tweens.Move(box, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Half of the second has passed, so a linear move to 8 stands at 4.
    Frames(4);
    ExpectNear(box->Position(), {4, 0, 0});
    EXPECT_TRUE(t.IsActive());
    Frames(4);
    ExpectNear(box->Position(), {8, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Frames beyond the end show that a finished tween does not fire its callback again.
    Frames(4);
    EXPECT_EQ(completed, 1);
    t.Kill(true);  // stale: harmless
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.Move(box, {4, 0, 0}, 1.0f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 3 of the 4 units are covered; a linear
    // default would give 2.
    Frames(4);
    EXPECT_NEAR(box->Position().x, 3.0f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    GameObject* other = GameObject::Create("Other");
    tweens.Move(box, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.Move(&other->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    // Set after both tweens exist, so the scale is seen to act on running tweens. The scaled one
    // stays at its start, while the unscaled one covers half of its 8 units in half a second.
    Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_NEAR(box->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(other->transform().Position().x, 4.0f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    tweens.Move(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2);
    box->SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    // The delay of 0.5 s is used up exactly at this fourth frame, so the tween has made no
    // progress and the box still stands at 2.
    Frames(2);
    EXPECT_NEAR(box->Position().x, 2.0f, 1e-5f);
    Frames(4);
    // Half of the way from 2 to 10 is 2 + 8 * 0.5 = 6. A start read when the tween was created
    // would give 5 here.
    EXPECT_NEAR(box->Position().x, 6.0f, 1e-5f);
}

// The tween goes from 0 to 1 in eight frames a loop, so framesToComplete is loops * 8 and endX is
// where the last loop leaves the box.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float endX;
    int framesToComplete;
};

// TweenTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsEndWhereTheirTypeSays) {
    const LoopCase& c = GetParam();
    int completed = 0;
    tweens.Move(box, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completed;
    });
    // Stopping one frame short and then stepping one more pins completion to a single frame:
    // neither an early nor a late end passes.
    Frames(c.framesToComplete - 1);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(box->Position().x, c.endX, 1e-5f);
}

// Restart ends at its target however many loops it runs. Yoyo ends back at 0 after an even count
// and at 1 after an odd one. Incremental adds the distance again each loop, so three loops end at
// 3.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"RestartThrice", LoopType::Restart, 3, 1.0f, 24},
                                           LoopCase{"YoyoTwice", LoopType::Yoyo, 2, 0.0f, 16},
                                           LoopCase{"YoyoThrice", LoopType::Yoyo, 3, 1.0f, 24},
                                           LoopCase{"IncrementalThrice", LoopType::Incremental, 3, 3.0f, 24}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    // No loop type is passed, so this also pins Restart as the default: at 1.25 s Yoyo would stand
    // at 0.75 and Incremental at 1.25.
    tweens.Move(box, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(10);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(box->Position().x, 0.25f, 1e-5f);
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    int completed = 0;
    Tween a = tweens.Move(box, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(2);
    // A plain Kill leaves the box where the last frame put it, at 8 * 0.25 = 2, and does not run
    // the callback.
    a.Kill();
    Frames(8);
    EXPECT_NEAR(box->Position().x, 2.0f, 1e-5f);
    EXPECT_EQ(completed, 0);

    Tween b = tweens.Scale(box, {3, 3, 3}, 1.0f).OnComplete([&] { ++completed; });
    Frames(2);
    // Completing on kill jumps straight to the end value and runs the callback inside this call,
    // with no frame in between.
    b.Kill(/*complete=*/true);
    ExpectNear(box->LocalScale(), {3, 3, 3});
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingATargetEndsOnlyItsTweens) {
    GameObject* other = GameObject::Create("Other");
    tweens.Move(box, {8, 0, 0}, 1.0f);
    tweens.Scale(box, {2, 2, 2}, 1.0f);
    Tween kept = tweens.Move(&other->transform(), {8, 0, 0}, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(box));
    // The return value counts the tweens ended, here the move and the scale; the one on the other
    // transform must survive.
    EXPECT_EQ(tweens.Kill(box), 2);
    EXPECT_FALSE(tweens.IsTweening(box));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, TweensOfADestroyedObjectDieWithoutTouchingIt) {
    int completed = 0;
    tweens.Move(box, {8, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    // A second tween on the same object, so that more than one has to be dropped when the object
    // goes.
    tweens.LocalRotateBy(box, {0, 0, 360}, 1.0f);
    Frames(2);
    Scene::Active().Destroy(object);
    Frames(1);  // destroyed during the frame, freed at its end
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Thirteen frames in total pass the one-second end, so a tween that had lived on would have
    // written to a freed transform and completed by now.
    Frames(10);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TweensOfAFreedObjectAreKilledWhenItGoes) {
    tweens.Move(box, {8, 0, 0}, 1.0f);
    Scene::Active().Destroy(object);
    Scene::Active().FlushDestroyed();  // freed before the tween ever ran
    // No frame has run since the object was freed, so the driver has to drop the tween at that
    // moment rather than find out on its next update.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Frames(2);
}

struct Group final : AlphaTarget {
    float alpha = 1.0f;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

TEST_F(TweenTest, FadeDrivesAnAlphaTargetAndDiesWithIt) {
    auto group = std::make_unique<Group>();
    tweens.Fade(group.get(), 0.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Frames(4);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    // The fade is only half done, so it is the group's destruction that ends it, and the count is
    // checked before another frame could clean up.
    group.reset();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Frames(4);
}

TEST_F(TweenTest, PathRunsThroughTheWaypointsAtEvenSpeed) {
    // The start is not listed: the path begins where the box stands, at the origin, and ends at
    // the last waypoint.
    const std::vector<glm::vec3> waypoints = {{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    Tween t = tweens.Path(box, waypoints, 1.0f).SetEase(Ease::Linear);
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(box->Position());
    }
    ExpectNear(seen.back(), {6, 2, 0});
    EXPECT_FALSE(t.IsActive());
    // Even speed: every frame covers nearly the same distance along the curve.
    float shortest = 1e9f, longest = 0.0f;
    // The box starts at the origin, so the first step is measured from there.
    glm::vec3 last(0.0f);
    for (const glm::vec3& p : seen) {
        const float step = glm::length(p - last);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
        last = p;
    }
    // The steps are straight chords across a curve, so they come out shorter where it bends and
    // the ratio cannot be exactly 1. Timing each segment between waypoints alike, without regard
    // to speed along it, is what this bound guards against.
    EXPECT_LT(longest / shortest, 1.25f);
    // Halfway in time is halfway along: the start and waypoints are point-symmetric about (3, 1).
    ExpectNear(seen[3], {3, 1, 0}, 1e-3f);
}

TEST_F(TweenTest, PathsRunningTogetherKeepTheirOwnPoints) {
    GameObject* other = GameObject::Create("Other");
    Tween a = tweens.Path(box, {{0, 4, 0}, {0, 8, 0}}, 1.0f).SetEase(Ease::Linear);
    tweens.Path(&other->transform(), {{4, 0, 0}, {8, 0, 0}}, 2.0f).SetEase(Ease::Linear);
    Frames(4);
    a.Kill();  // its points go back to the driver while the other path still runs
    // Starts with the first path's storage just released. If the new path were given points the
    // other one still uses, one of the two end positions below would be wrong.
    tweens.Path(box, {{0, 0, 4}}, 1.0f).SetEase(Ease::Linear);
    // With the first four frames this makes 16, exactly the two seconds of the other path; the new
    // one-second path ends on the way.
    Frames(12);
    ExpectNear(box->Position(), {0, 0, 4});
    ExpectNear(other->transform().Position(), {8, 0, 0});
}

// A path tween that recurs (a drifting bonus, a patrol) runs on what the driver kept from the last
// one, even when other tweens took its slot in between.
TEST_F(TweenTest, ARecurringPathAllocatesNothingAfterItsFirstRun) {
    const std::vector<glm::vec3> waypoints = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    float value = 0.0f;
    int completed = 0;
    // Every run starts from the same origin. The value tween is created first and ends after four
    // frames, so slots change hands between runs; nine frames give the one-second path a frame to
    // spare.
    auto leg = [&] {
        box->SetPosition(glm::vec3(0.0f));
        tweens.Value(0, 1, 0.5f, [&value](float v) { value = v; });
        tweens.Path(box, waypoints, 1.0f).SetEase(Ease::InOutQuad).OnComplete([&completed] { ++completed; });
        Frames(9);
    };
    leg();
    // Read after the first run, whose allocations are allowed; the next three must add none.
    const uint64_t before = testing_support::AllocationCount();
    for (int i = 0; i < 3; ++i)
        leg();
    EXPECT_EQ(testing_support::AllocationCount(), before);
    EXPECT_EQ(completed, 4);
    ExpectNear(box->Position(), {4, 0, 0});
}

TEST_F(TweenTest, AReservedPathAllocatesNothingEvenTheFirstTime) {
    const std::vector<glm::vec3> waypoints = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}};
    tweens.ReservePaths(1, waypoints.size());
    // The preparation and one frame come before the count is read, so what they allocate is not
    // charged to the path.
    tweens.Prepare(box);
    Frames(1);
    const uint64_t before = testing_support::AllocationCount();
    tweens.Path(box, waypoints, 1.0f);
    Frames(9);
    EXPECT_EQ(testing_support::AllocationCount(), before);
    ExpectNear(box->Position(), {5, 1, 0});
}

TEST_F(TweenTest, LocalRotateByTurnsAnyAmount) {
    // The end orientation alone equals a turn of 90°, so blending between two rotations would lose
    // the three full turns. The angle itself has to be interpolated: 1170 * 0.5 = 585.
    tweens.LocalRotateBy(box, {0, 0, 1080 + 90}, 1.0f).SetEase(Ease::Linear);
    Frames(4);  // halfway: 585° = 225°
    ExpectNear(box->LocalRotation() * glm::vec3(1, 0, 0),
               glm::vec3(std::cos(glm::radians(225.0f)), std::sin(glm::radians(225.0f)), 0), 1e-4f);
    Frames(4);
    ExpectNear(box->LocalRotation() * glm::vec3(1, 0, 0), {0, 1, 0}, 1e-4f);
}

TEST_F(TweenTest, RotateTakesTheShortWay) {
    box->SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
    tweens.Rotate(box, glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0)), 1.0f).SetEase(Ease::Linear);
    Frames(4);  // halfway between 10° and -10° the short way is 0°
    // Going the long way round, the halfway point would be 180° and the box would face -z.
    ExpectNear(box->Rotation() * glm::vec3(0, 0, 1), {0, 0, 1}, 1e-4f);
}

TEST_F(TweenTest, ValueRelativeAndDelayedCall) {
    std::vector<float> values;
    // With SetRelative the second number is an offset, so the value runs from 10 to 15 and passes
    // 12.5 at half time; taken as an absolute end it would give 7.5.
    tweens.Value(10.0f, 5.0f, 1.0f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetRelative();
    bool called = false;
    tweens.DelayedCall(0.5f, [&] { called = true; });
    Frames(4);
    EXPECT_TRUE(called);
    EXPECT_NEAR(values.back(), 12.5f, 1e-5f);
    Frames(4);
    EXPECT_NEAR(values.back(), 15.0f, 1e-5f);
}

TEST_F(TweenTest, CompletionMayChainAndStaleHandlesStayStale) {
    Tween first = tweens.Move(box, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tween second;
    // Runs inside the driver's own update, so a new tween must be able to join while the old one
    // is ending.
    first.OnComplete([&] { second = tweens.Move(box, {1, 5, 0}, 1.0f).SetEase(Ease::Linear); });
    Frames(8);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());  // it may reuse the first one's slot; the handles differ
    EXPECT_NE(first, second);
    // A stale handle must not reach the tween that may now hold its slot.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    Frames(4);
    // Exactly four frames of progress, 5 * 0.5 = 2.5: the chained tween did not advance in the
    // frame that created it.
    EXPECT_NEAR(box->Position().y, 2.5f, 1e-5f);
}

TEST_F(TweenTest, BadInputIsRefusedOrMadeSafe) {
    // A refused tween still returns a handle, one that reports itself inactive, so the caller may
    // use it without a check.
    EXPECT_FALSE(tweens.Move(nullptr, {1, 1, 1}, 1.0f).IsActive());
    int completed = 0;
    // The NaN duration counts as zero. With endless loops on top, the tween could otherwise never
    // finish, so both settings have to be handled together.
    tweens.Move(box, {1, 0, 0}, std::nanf("")).OnComplete([&] { ++completed; }).SetLoops(-1);
    Frames(1);
    EXPECT_EQ(completed, 1);  // a zero-length tween ends at once, endless loops refused
    ExpectNear(box->Position(), {1, 0, 0});
}

}  // namespace
