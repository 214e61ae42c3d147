#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// A sound emitter on a scene object: one clip, played, stopped, looped, at a volume. It stops
// when its object is deactivated; with mPlayOnAwake it starts when the object becomes active.
class AudioSource : public Component {
public:
    static const FieldList& Fields();

    const AudioClipPtr& clip() const { return mClip; }
    void SetClip(AudioClipPtr clip);
    float volume() const { return mVolume; }
    void SetVolume(float volume);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }  // takes effect at the next Play
    bool isPlaying() const;
    float Length() const { return mClip ? mClip->Length() : 0.0f; }

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

    AudioClipPtr mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    bool mPlayOnAwake = false;

private:
    Voice mVoice;
};

// A clip field is written as its resource path in templates.
template <>
struct FieldCodec<AudioClipPtr> : ValueCodec<AudioClipPtr> {
    static bool Parse(const Json::Value& v, AudioClipPtr& out, FieldParse& ctx);
};

// Registers the engine's audio components with the template registry.
void RegisterAudioComponents();

}  // namespace engine
