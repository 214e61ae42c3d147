// The merge animation's path and the earn text's life.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "WorldGame.h"
#include "economy/data/DataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "framework/numbers/Util.h"
#include "framework/pool/ObjectPool.h"
#include "world/FxEarnProxy.h"
#include "world/MergeAnimProxy.h"
#include "world/WorldPaths.h"

using namespace Kestrel;
using namespace world_test;

namespace {

// Stands in for the owner of an earn text and counts how often it is told that a text has ended.
// The text calls it during a later Step or ClearData, so it must outlive the showing.
struct Parent : IFlyTxtParent {
    int hidden = 0;
    void HideEarn(IFlyTxtChild*) override { ++hidden; }
};

class Effects : public WorldGame {
protected:
    // Uses EXPECT because ASSERT returns without a value and so only compiles in void functions. A
    // missing object or component comes back as null.
    FxEarnProxy* Text() {
        engine::GameObject* object = ObjectPool::Instance()->Get(kParticleFolder, kCoinFlyTxt);
        EXPECT_NE(object, nullptr);
        return object ? object->GetComponent<FxEarnProxy>() : nullptr;
    }
};

// Advances engine time by `seconds` in frames and lets the animation see each of them.
void Animate(MergeAnimProxy& anim, float seconds) {
    // The small slack absorbs the rounding of repeated float additions, which could otherwise
    // leave t just under the end and run an extra frame. Spans that are not whole frames round up:
    // 0.48 s takes 29 frames of 1/60 s.
    for (float t = 0.0f; t < seconds - 1e-6f; t += kFrame) {
        // Time moves before the update, so each update already sees the frame just added. Physics
        // and the board are not stepped.
        engine::Time::Advance(kFrame);
        anim.LogicUpdate();
    }
}

}  // namespace

TEST_F(Effects, MergeAnimationGathersOnTheCircleThenSpiralsIntoTheTarget) {
    std::vector<engine::Transform*> balls;
    for (int i = 0; i < 3; ++i) {
        auto* object = engine::GameObject::Create("MergeBall");
        object->transform().SetPosition({float(i) * 2.0f - 2.0f, -3.0f, 0.0f});
        balls.push_back(&object->transform());
    }
    // The callback captures this by reference, so it is declared before the animation and outlives
    // it.
    int finished = 0;
    // Gathering takes 0.3 s and the spiral 1 s, on a circle of radius 1 around the target, so the
    // end is due at 1.3 s. The spans animated below add up to about 0.15, 0.8, 1.28 and 1.38 s.
    MergeAnimProxy anim(balls, nullptr, [&](MergeAnimProxy*) { ++finished; }, 0.3f, 1.0f, {0.0f, 4.0f, -2.0f},
                        1.0f, 1000.0f, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
    // Circle points at 0, 90 and 180 degrees about the axis from the start direction.
    EXPECT_NEAR(glm::distance(anim.mStartStep2[0], glm::vec3(1.0f, 4.0f, -2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(anim.mStartStep2[1], glm::vec3(0.0f, 5.0f, -2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(anim.mStartStep2[2], glm::vec3(-1.0f, 4.0f, -2.0f)), 0.0f, 1e-5f);

    Animate(anim, 0.15f);  // halfway through gathering
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec3 half = 0.5f * (anim.mStartStep1[i] + anim.mStartStep2[i]);
        // Each ball travels about 8 units in 18 frames, roughly 0.44 a frame, so this tolerance
        // catches a gathering that is a single frame early or late.
        EXPECT_LT(glm::distance(balls[i]->Position(), half), 0.12f);
    }
    Animate(anim, 0.65f);  // halfway through the spiral: half the radius
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(glm::distance(balls[i]->Position(), anim.mTarget), 0.5f, 0.03f);
    // About 0.02 s before the end: the radius has nearly closed, but the callback must not have
    // run yet.
    Animate(anim, 0.48f);
    EXPECT_EQ(finished, 0);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(balls[i]->Position(), anim.mTarget), 0.05f);
    Animate(anim, 0.1f);
    EXPECT_EQ(finished, 1);
    // Keeps updating past the end, where a callback that is not guarded would run again.
    Animate(anim, 1.0f);
    EXPECT_EQ(finished, 1) << "once";
}

TEST_F(Effects, MergeAnimationOfOneBallRunsBothPhasesAndFinishesOnce) {
    auto* object = engine::GameObject::Create("MergeBall");
    int finished = 0;
    float finishedAt = -1.0f;
    // Leaves out the times to test the defaults, 1.5 s in total. The callback notes the pass time
    // at the moment it runs, since later updates could change it.
    MergeAnimProxy anim({&object->transform()}, nullptr, [&](MergeAnimProxy* self) {
        ++finished;
        finishedAt = self->mPassTime;
    });
    EXPECT_FLOAT_EQ(anim.mAnimTime, 1.5f);
    Animate(anim, 1.5f);
    EXPECT_EQ(finished, 0);
    Animate(anim, 2.0f);
    EXPECT_EQ(finished, 1);
    // The end comes on the first frames after the full time, not on the frame that reaches it,
    // which is why nothing has finished at 1.5 s.
    EXPECT_GT(finishedAt, anim.mAnimTime);
    EXPECT_LT(finishedAt, anim.mAnimTime + 2 * kFrame);
}

struct TextCase {
    const char* name;
    FxEarnType type;
    double gain;
    bool showDecimal;
    const char* text;
    // Untouched means that the icon keeps whatever state the pooled object came with.
    int icon;  // -1 hidden, 0 untouched, 1 shown
};

class EarnTexts : public Effects, public ::testing::WithParamInterface<TextCase> {};

TEST_P(EarnTexts, ShowTheAmountByType) {
    const TextCase& c = GetParam();
    DataMgr::Instance()->Sprite_Coin = "RefTextures/Coin";
    DataMgr::Instance()->Sprite_Silver = "RefTextures/Silver";
    FxEarnProxy* text = Text();
    ASSERT_TRUE(text && text->txtEarn && text->mImg);
    // Read before SetData, as the expected value for types that leave the icon alone.
    const bool iconBefore = text->mImg->ActiveSelf();
    Parent parent;
    text->SetData(c.gain, &parent, c.type, c.showDecimal);
    EXPECT_EQ(text->txtEarn->mText, c.text);
    const bool iconShown = c.icon == 0 ? iconBefore : c.icon > 0;
    EXPECT_EQ(text->mImg->ActiveSelf(), iconShown);
    if (c.type == FxEarnType::Gold) {
        EXPECT_EQ(text->mImg->GetComponent<engine::SpriteMesh>()->mSprite, "RefTextures/Coin");
    }
}

// Without decimals 4.2 rounds up to 5, while HP shows 4.25 even though decimals are not asked for.
// Damage alone carries a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarnTexts,
    ::testing::Values(TextCase{"Default", FxEarnType::Default, 1500.0, false, "+1.5K", 0},
                      TextCase{"DefaultRoundsUp", FxEarnType::Default, 4.2, false, "+5", 0},
                      TextCase{"Gold", FxEarnType::Gold, 4.25, true, "+4.25", 1},
                      TextCase{"Silver", FxEarnType::Silver, 12.0, false, "+12", 1},
                      TextCase{"Damage", FxEarnType::Damage, 1500.0, false, "-1.5K", -1},
                      TextCase{"HpAlwaysShowsDecimals", FxEarnType::HP, 4.25, false, "+4.25", -1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Effects, EarnTextEndsAfterTwoSecondsAndTellsItsParentOnce) {
    FxEarnProxy* text = Text();
    Parent parent;
    text->SetData(10.0, &parent);
    // Checks both sides of the end: 0.1 s before it the text still shows, 0.1 s after it the text
    // is gone.
    Step(FxEarnProxy::kShowSeconds - 0.1);
    EXPECT_TRUE(text->gameObject()->ActiveSelf());
    EXPECT_EQ(parent.hidden, 0);
    Step(0.2);
    EXPECT_FALSE(text->gameObject()->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(parent.hidden, 1);
}

TEST_F(Effects, EarnTextClearedEarlyTellsItsParentOnceAndNeverAgain) {
    FxEarnProxy* text = Text();
    Parent parent;
    text->SetData(10.0, &parent);
    Step(0.5);
    text->ClearData();
    EXPECT_EQ(parent.hidden, 1);
    EXPECT_FALSE(text->gameObject()->ActiveSelf());
    text->ClearData();
    // Runs past the moment the text would have ended by itself, so a timer left over from the
    // first showing would raise the count.
    Step(FxEarnProxy::kShowSeconds + 0.5);
    EXPECT_EQ(parent.hidden, 1);
}

TEST_F(Effects, EarnTextShownAgainRestartsItsTwoSeconds) {
    FxEarnProxy* text = Text();
    Parent parent;
    text->SetData(10.0, &parent);
    Step(1.5);
    text->SetData(20.0, &parent);
    // Now 3 s after the first SetData but only 1.5 s after the second, so the text must still
    // show. The restart itself does not tell the parent either; the last 0.6 s brings the second
    // showing to 2.1 s.
    Step(1.5);
    EXPECT_TRUE(text->gameObject()->ActiveSelf());
    EXPECT_EQ(parent.hidden, 0);
    Step(0.6);
    EXPECT_EQ(parent.hidden, 1);
}
