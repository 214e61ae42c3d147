#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "framework/sound/SoundMgr.h"

using namespace Kestrel;

namespace {

// The manager is a scene singleton that lives for the whole process, as in the game, so the
// scene is not cleared between these tests.
class SoundMgrTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(1.0f / 60);
    }
    engine::App app;
};

TEST_F(SoundMgrTest, OneClipPlaysAtMostOncePerInterval) {
    SoundMgr* sound = SoundMgr::Instance();
    Frames(1);
    uint64_t plays = engine::Audio::PlayCount();
    sound->PlaySound("Kestrel/Sounds/coin");
    sound->PlaySound("Kestrel/Sounds/coin");
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    sound->PlaySound("Kestrel/Sounds/click");  // another clip has its own record
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 2);
    Frames(7);  // more than 0.1 s
    sound->PlaySound("Kestrel/Sounds/coin");
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 3);

    sound->Init(0);  // 0 keeps the interval
    EXPECT_FLOAT_EQ(sound->playCD, 0.1f);
    sound->Init(1);
    EXPECT_FLOAT_EQ(sound->playCD, 1.0f);
    sound->PlaySound("Kestrel/Sounds/missing");  // nothing to play, nothing thrown
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 3);
    EXPECT_TRUE(sound->playRecord.count("Kestrel/Sounds/missing"));
    sound->Init(0.1f);
}

TEST_F(SoundMgrTest, MusicChannelLivesOnAChild) {
    SoundMgr* sound = SoundMgr::Instance();
    Frames(1);
    ASSERT_TRUE(sound->bgSource);
    EXPECT_EQ(sound->bgSource->gameObject()->Name(), "musicBg");
    EXPECT_EQ(sound->bgSource->gameObject()->Parent(), sound->gameObject());
    sound->PlayMusic("Kestrel/Sounds/bgloop");
    EXPECT_TRUE(sound->bgSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->GetMusicLength(), 8.0f);
    sound->SetMusicVol(0.7f, false);
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), 0.7f);
    sound->SetMusicVol(0.7f, true);
    EXPECT_FLOAT_EQ(sound->bgSource->volume(), 0.0f);
    sound->SetSoundVo(0.4f, false);
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.4f);
    sound->PlayMusic("Kestrel/Sounds/none");  // a missing clip leaves the music alone
    EXPECT_TRUE(sound->bgSource->isPlaying());
}

}  // namespace
