/*
 * Drives Animation and ParticleEffect frame by frame and checks when they start, end, restart and
 * pause. The fixture makes one object in the active scene, a test adds a component to it, and
 * Frames steps the app by a fixed 0.125 s. Expected ends are therefore counted in frames: 0.5 s is
 * four of them.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/effects/Animation.h"
#include "engine/effects/ParticleEffect.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;

class EffectsTest : public ::testing::Test {
protected:
    // Declared before the object, so the app is constructed first.
    App app;
    GameObject* object = GameObject::Create("Gate");
    void TearDown() override {
        Scene::Active().Clear();
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(kDt);
    }
    // The lengths are 4, 8 and 2 frames. "idle" is added last but sorts first by name, which tells
    // the two orders apart when a default clip is picked.
    Animation* Gate() {
        auto* anim = object->AddComponent<Animation>();
        anim->AddClip("open", 0.5f);
        anim->AddClip("score", 1.0f);
        anim->AddClip("idle", 0.25f, /*loop=*/true);
        return anim;
    }
};

TEST_F(EffectsTest, AClipPlaysForItsLength) {
    Animation* anim = Gate();
    EXPECT_TRUE(anim->Play("score"));
    EXPECT_TRUE(anim->IsPlaying("score"));
    // Seven frames make 0.875 s, just short of the clip's 1.0 s; the eighth reaches it.
    Frames(7);
    EXPECT_TRUE(anim->IsPlaying());
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->Length("score"), 1.0f);
}

TEST_F(EffectsTest, DefaultClipIsTheNamedOneOrTheFirstByName) {
    Animation* anim = Gate();
    anim->Play();
    EXPECT_EQ(anim->CurrentClip(), "idle");
    anim->mDefaultClip = "score";
    anim->Play();
    EXPECT_EQ(anim->CurrentClip(), "score");
    EXPECT_EQ(anim->PlayCount(), 2);
}

TEST_F(EffectsTest, LoopingClipsPlayUntilStopped) {
    Animation* anim = Gate();
    anim->Play("idle");
    // 2.5 s, ten times the clip's length.
    Frames(20);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(EffectsTest, PlayingAgainRestartsAndAMissingClipIsLogged) {
    Animation* anim = Gate();
    anim->Play("open");
    Frames(3);
    anim->Play("open");
    // Without a restart the six frames would add up to 0.75 s and the clip would be over.
    Frames(3);
    EXPECT_TRUE(anim->IsPlaying());  // 0.375 s into a fresh play of 0.5 s
    LogCapture capture;
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->IsPlaying("open"));
    // Stops the test if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_NE(capture.Lines().back().find("no clip 'missing'"), std::string::npos);
    EXPECT_EQ(anim->Length("missing"), 0.0f);
}

// An idle animation costs the frames nothing, and plays again in full when asked, also when asked
// while its object is switched off.
TEST_F(EffectsTest, AnIdleAnimationPlaysAgainInFull) {
    Animation* anim = Gate();
    anim->Play("open");
    Frames(4);
    EXPECT_FALSE(anim->IsPlaying());
    Frames(5);
    anim->Play("open");
    Frames(3);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->ClipTime(), 0.375f);
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying());
    Frames(2);
    object->SetActive(false);
    // Asked for while the object is off, the clip waits: the two frames that follow use up none of
    // its 0.5 s, so it still lasts four frames after the object is back on.
    anim->Play("open");
    Frames(2);
    object->SetActive(true);
    Frames(3);
    EXPECT_TRUE(anim->IsPlaying());
    Frames(1);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(EffectsTest, PlayAutomaticallyStartsOnTheFirstFrame) {
    Animation* anim = Gate();
    // Set before the first frame and without a call to Play; no default clip is named, so "idle"
    // is chosen.
    anim->mPlayAutomatically = true;
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(EffectsTest, ParticleEffectPlaysForItsDuration) {
    auto* fx = object->AddComponent<ParticleEffect>();
    fx->mDuration = 0.5f;
    fx->Play();
    Frames(3);
    EXPECT_TRUE(fx->IsPlaying());
    Frames(1);
    EXPECT_FALSE(fx->IsPlaying());
    fx->mLoop = true;
    fx->Play();
    Frames(10);
    EXPECT_TRUE(fx->IsPlaying());
    // The ten looping frames cover 1.25 s, two and a half durations, yet only calls to Play are
    // counted, not the rounds.
    EXPECT_EQ(fx->PlayCount(), 2);
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
}

// An effect that ended leaves the frame walk until it plays again; played again after a quiet
// while, its time runs and it ends as the first time.
TEST_F(EffectsTest, AnEffectPlayedAgainAfterAQuietWhileRunsItsDurationAgain) {
    auto* fx = object->AddComponent<ParticleEffect>();
    fx->mDuration = 0.5f;
    fx->Play();
    Frames(4);
    ASSERT_FALSE(fx->IsPlaying());
    Frames(10);
    fx->Play();
    Frames(3);
    EXPECT_TRUE(fx->IsPlaying());
    Frames(1);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->PlayCount(), 2);
}

TEST_F(EffectsTest, TimeStandsStillWhileTheObjectIsInactive) {
    auto* fx = object->AddComponent<ParticleEffect>();
    fx->mDuration = 0.5f;
    fx->Play();
    Frames(2);
    object->SetActive(false);
    // These 1.25 s would end the effect if they counted. It has used 0.25 s so far, and two more
    // active frames bring it to 0.5 s.
    Frames(10);
    object->SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    Frames(2);
    EXPECT_FALSE(fx->IsPlaying());
}

}  // namespace
