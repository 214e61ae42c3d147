/*
 * Plays a whole board built from JSON text instead of from the fixture's builders. Component types
 * are registered, the text is parsed and instantiated, and a ball then falls through a trigger
 * onto the ground. The checks cover both ends: field values that arrived in the components, and
 * the contacts and effects that result from running them.
 */
#include "PhysicsFixture.h"
#include "engine/effects/Animation.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/resources/Template.h"
#include "engine/spline/Spline.h"

using namespace engine;
using namespace physics_test;

namespace {

// A small board as a template would describe it: every physics, spline and effect component
// takes its values from the JSON fields.
constexpr const char* kBoard = R"({
  "name": "Board",
  "components": [ { "type": "Spline", "fields": { "mControlPoints": [[0, 6, 0], [0, 4, 0], [1, 3, 0]] } } ],
  "children": [
    { "name": "Ground", "tag": "Ground", "transform": { "position": [0, 0, 0] },
      "components": [ { "type": "BoxCollider", "fields": { "mSize": [10, 1, 10], "mBounciness": 0 } } ] },
    { "name": "Score", "tag": "CheckPoint", "transform": { "position": [0, 2.5, 0] },
      "components": [ { "type": "SphereCollider", "fields": { "mRadius": 0.6, "mIsTrigger": true } },
                      { "type": "Animation", "fields": { "mClips": { "hit": 0.5 }, "mDefaultClip": "hit" } } ] },
    { "name": "Ladder", "tag": "Ladder", "transform": { "position": [8, 0, 0] },
      "components": [ { "type": "CapsuleCollider", "fields": { "mRadius": 0.2, "mHeight": 3, "mDirection": 0 } } ] },
    { "name": "Ball", "layer": 7, "transform": { "position": [0, 4, 0] },
      "components": [ { "type": "SphereCollider", "fields": { "mRadius": 0.5, "mFriction": 0.2 } },
                      { "type": "Rigidbody", "fields": { "mMass": 2, "mDrag": 0.1, "mConstraints": 4 } },
                      { "type": "ParticleEffect", "fields": { "mDuration": 0.3, "mPlayOnAwake": true } } ] }
  ]
})";

class TemplateBoardTest : public PhysicsFixture {};

TEST_F(TemplateBoardTest, ABoardFromATemplatePlays) {
    // The template names its components by string, so the types are registered before the text is
    // parsed and instantiated.
    RegisterPhysicsComponents();
    RegisterSplineComponents();
    RegisterEffectComponents();
    auto t = Template::Parse(kBoard, "test/Board");
    // Stops the test here on failure, because the next lines dereference t.
    ASSERT_TRUE(t);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(t->Errors().empty()) << t->Errors().front();
    GameObject* board = t->Instantiate();
    GameObject* ball = board->Find("Ball");
    // The template describes no Recorder, so it is added by hand before the first frame; otherwise
    // early contacts would be lost.
    ball->AddComponent<Recorder>();
    EXPECT_FLOAT_EQ(BodyOf(ball)->mMass, 2.0f);
    EXPECT_EQ(BodyOf(ball)->mConstraints, int32_t(kFreezePositionZ));
    EXPECT_TRUE(board->GetComponent<Spline>()->IsInitialized());
    EXPECT_TRUE(board->Find("Score")->GetComponent<Animation>()->HasClip("hit"));

    Frames(150);
    // The ball (radius 0.5) falls from y 4 and overlaps Score (radius 0.6 at y 2.5) while their
    // centres are under 1.1 apart, from y 3.6 down to 1.4. It leaves Score before it reaches the
    // ground, which gives this order.
    EXPECT_EQ(RecorderOf(ball)->Story(),
              (std::vector<std::string>{"TriggerEnter Score", "TriggerStay Score", "TriggerExit Score",
                                        "CollisionEnter Ground", "CollisionStay Ground"}));
    // The ground's top is at 0.5 and the radius is 0.5, so the ball rests at y 1.0.
    EXPECT_NEAR(ball->transform().Position().y, 1.0f, 0.05f);
    // The effect lasts 0.3 s and 3 s have passed, so it has ended; the count shows it was started
    // once, on awake.
    EXPECT_FALSE(ball->GetComponent<ParticleEffect>()->IsPlaying());
    EXPECT_EQ(ball->GetComponent<ParticleEffect>()->PlayCount(), 1);
}

}  // namespace
