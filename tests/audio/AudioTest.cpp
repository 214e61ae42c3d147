/*
 * Checks clip loading, WAV length measurement, audio sources, one-shot sounds and the silent
 * device that only keeps time. Clips are loaded by path and shared, sources play them as
 * components of game objects, and play requests go into a global counter. That counter carries
 * over between tests, so it is compared with a value taken just before the plays. Most checks hold
 * with or without real sound output; native clip data is expected only when the null device is not
 * in use.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {

TEST(AudioClip, ShippedSoundsLoadWithTheirLengths) {
    struct Case {
        const char* path;
        float seconds;
    } cases[] = {{"Kestrel/Sounds/click", 0.035f},
                 {"Kestrel/Sounds/coin", 0.125f},
                 {"Kestrel/Sounds/merge", 0.28f},
                 {"Kestrel/Sounds/levelup", 0.72f},
                 {"Kestrel/Sounds/bgloop", 8.0f}};
    for (const Case& c : cases) {
        AudioClipPtr clip = Audio::LoadClip(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_NEAR(clip->Length(), c.seconds, 0.01) << c.path;
        EXPECT_EQ(Audio::LoadClip(c.path), clip);  // loaded once
        if (!Audio::IsNull()) {
            EXPECT_TRUE(clip->Native()) << c.path;
        }
    }
}

TEST(AudioClip, MeasuresWavHeaders) {
    // 8000 Hz, mono, 16-bit, 4000 bytes of samples: a quarter of a second.
    std::string wav = "RIFF____WAVEfmt ";
    // Appends the lowest byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
    auto le32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += char(v >> (8 * i) & 0xff);
    };
    auto le16 = [&](uint16_t v) {
        wav += char(v & 0xff);
        wav += char(v >> 8);
    };
    // The format chunk: 16 bytes long, PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 times 2), 2 bytes per frame, 16 bits per sample. The length is then 4000 /
    // 16000 = 0.25 s. The RIFF size above is left as filler, so the measurement must not depend on
    // it.
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(16000);
    le16(2);
    le16(16);
    wav += "data";
    le32(4000);
    wav += std::string(4000, '\0');
    EXPECT_FLOAT_EQ(AudioClip::MeasureLength(wav), 0.25f);
    // Text that is not a WAV, or a header cut off after its first four bytes, measures as 0 and
    // does not fail.
    EXPECT_EQ(AudioClip::MeasureLength("not a sound"), 0.0f);
    EXPECT_EQ(AudioClip::MeasureLength("RIFF"), 0.0f);
}

TEST(AudioClip, MissingClipIsNullAndToldOnce) {
    LogCapture log;
    EXPECT_FALSE(Audio::LoadClip("Kestrel/Sounds/none"));
    // The second request is also null but must add no second message, so a sound missing from a
    // busy screen does not flood the log.
    EXPECT_FALSE(Audio::LoadClip("Kestrel/Sounds/none"));
    EXPECT_EQ(log.Count("audio clip not found: \"Kestrel/Sounds/none\""), 1u);
    EXPECT_FALSE(Audio::LoadClip("../etc/passwd"));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs before app is destroyed, so the sources go away while the app still exists.
    void TearDown() override { Scene::Active().Clear(); }
    App app;
};

TEST_F(AudioSourceTest, PlayStopLoopAndVolume) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(Audio::LoadClip("Kestrel/Sounds/bgloop"));
    source->SetLoop(true);
    source->SetVolume(3);
    // The volume of 3 set above is clamped to full volume.
    EXPECT_EQ(source->volume(), 1.0f);
    uint64_t plays = Audio::PlayCount();
    source->Play();
    EXPECT_EQ(Audio::PlayCount(), plays + 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->Length(), 8.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->gameObject()->SetActive(false);  // a deactivated source falls silent
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsCountAndNeverThrow) {
    auto clip = Audio::LoadClip("Kestrel/Sounds/click");
    ASSERT_TRUE(clip);
    uint64_t plays = Audio::PlayCount();
    for (int i = 0; i < 100; ++i)
        Audio::PlayOneShot(*clip, 0.5f);  // more than there are channels
    // Requests are counted, not audible voices, so the count rises by 100 even though the channels
    // run out.
    EXPECT_EQ(Audio::PlayCount(), plays + 100);
    Audio::StopAll();
}

TEST(NullDevice, KeepsTimeWithoutSound) {
    App app;
    auto device = MakeNullDevice();
    AudioClip clip("test/beep", 0.5f, nullptr);
    Voice once = device->Play(clip, false, 1);
    Voice looping = device->Play(clip, true, 1);
    EXPECT_TRUE(device->IsPlaying(once));
    // 40 steps of 1/60 s make about 0.67 s, past the end of the 0.5 s clip. The single play is
    // over by then, while the looping one goes on until it is stopped.
    for (int i = 0; i < 40; ++i)
        app.Step(1.0f / 60);
    EXPECT_FALSE(device->IsPlaying(once));
    EXPECT_TRUE(device->IsPlaying(looping));
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_FALSE(device->IsPlaying(Voice{}));
}

TEST_F(AudioSourceTest, SourcesComeFromTemplates) {
    // The template texts below name the AudioSource type, so it is registered before they are
    // parsed.
    RegisterAudioComponents();
    auto t = Template::Parse(R"({"name": "Music", "components": [{"type": "AudioSource",
        "fields": {"clip": "Kestrel/Sounds/bgloop", "loop": true, "volume": 0.5, "playOnAwake": true}}]})",
                             "test/Music");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Errors().empty());
    auto* source = t->Instantiate()->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->volume(), 0.5f);
    // No frame has been stepped yet, so playOnAwake has to take effect during Instantiate.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), Audio::LoadClip("Kestrel/Sounds/bgloop"));

    LogCapture log;
    auto bad = Template::Parse(R"({"name": "Bad", "components": [{"type": "AudioSource",
        "fields": {"clip": "Kestrel/Sounds/nothing"}}]})",
                               "test/Bad");
    // A bad field does not make the parse fail: the template still exists and carries the problem
    // in its error list.
    ASSERT_TRUE(bad);
    ASSERT_EQ(bad->Errors().size(), 1u);
    EXPECT_NE(bad->Errors()[0].find("field \"clip\": no sound at \"Kestrel/Sounds/nothing\""),
              std::string::npos);
}

}  // namespace
