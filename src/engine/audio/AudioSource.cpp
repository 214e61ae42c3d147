/*
 * Plays one clip for a scene object and lets templates set its fields. Play keeps the Voice it
 * receives, and Stop, SetVolume and isPlaying act on that voice. Enabling and disabling the object
 * lead to the same Play and Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/resources/TemplateRegistry.h"

namespace engine {

const FieldList& AudioSource::Fields() {
    static const FieldList fields{{"clip", &AudioSource::mClip},
                                  {"volume", &AudioSource::mVolume},
                                  {"loop", &AudioSource::mLoop},
                                  {"playOnAwake", &AudioSource::mPlayOnAwake}};
    return fields;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again lets it play on. For another clip, Stop comes first, because the
    // assignment may release the last reference to the sound being played.
    if (clip != mClip) Stop();
    mClip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    mVolume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (mVoice.Valid()) Audio::Device().SetVolume(mVoice, mVolume);
}

bool AudioSource::isPlaying() const {
    return mVoice.Valid() && Audio::Device().IsPlaying(mVoice);
}

void AudioSource::Play() {
    // A source holds one voice, so playing again restarts the sound; without a clip it only stops.
    Stop();
    if (!mClip) return;
    Audio::CountPlay();
    mVoice = Audio::Device().Play(*mClip, mLoop, mVolume);
}

void AudioSource::Stop() {
    if (mVoice.Valid()) Audio::Device().Stop(mVoice);
    mVoice = {};
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // The voice is not kept, so Stop and OnDisable do not end this sound.
    Audio::PlayOneShot(clip, mVolume * volumeScale);
}

void AudioSource::OnEnable() {
    if (mPlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

bool FieldCodec<AudioClipPtr>::Parse(const Json::Value& v, AudioClipPtr& out, FieldParse& ctx) {
    // An explicit null is valid and clears the clip, whereas a path that yields no sound fails the
    // parse.
    if (v.isNull()) {
        out = nullptr;
        return true;
    }
    auto path = JsonString(v);
    if (!path) {
        ctx.Fail("expected the resource path of a sound, got " + DescribeJson(v));
        return false;
    }
    out = Audio::LoadClip(*path);
    if (!out) {
        ctx.Fail("no sound at \"" + *path + "\"");
        return false;
    }
    return true;
}

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
