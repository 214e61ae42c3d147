/*
 * Plays effects and music through two audio sources that are created on demand. Callers go through
 * EffectSource and MusicSource rather than the raw fields, which may be null until first use.
 * Effects are limited per clip name by `playRecord`, while music has no such limit.
 */
#include "framework/sound/SoundMgr.h"

#include "engine/core/Time.h"

namespace Kestrel {

const engine::FieldList& SoundMgr::Fields() {
    static const engine::FieldList fields{{"soundSource", &SoundMgr::soundSource},
                                          {"bgSource", &SoundMgr::bgSource},
                                          {"playCD", &SoundMgr::playCD}};
    return fields;
}

void SoundMgr::Init(float cd) {
    // 0 keeps the interval already set, be it the field default or one from a template.
    if (cd != 0) playCD = cd;
}

void SoundMgr::Start() {
    // Called for its side effect: the music object exists from the start, not from the first
    // PlayMusic.
    MusicSource();
}

engine::AudioSource* SoundMgr::EffectSource() {
    // A scene that did not wire an effect channel gets one on this object.
    if (!soundSource) soundSource = gameObject()->AddComponent<engine::AudioSource>();
    return soundSource;
}

engine::AudioSource* SoundMgr::MusicSource() {
    if (!bgSource) {
        engine::GameObject* music = engine::GameObject::Create("musicBg", gameObject());
        bgSource = music->AddComponent<engine::AudioSource>();
    }
    return bgSource;
}

void SoundMgr::PlaySound(std::string_view _name) {
    // Real time, not game time: a paused game (time scale 0) must still let button clicks sound.
    const double now = engine::Time::UnscaledTime();
    auto record = playRecord.find(_name);
    if (record != playRecord.end()) {
        // With `playCD` at 0.1, a clip played at 1.00 is refused at 1.05 and accepted at 1.12. A
        // refused call does not move the recorded time, so steady calls cannot silence a clip for
        // good.
        if (now - record->second < double(playCD)) return;
        record->second = now;
    } else {
        // The time is recorded before the clip is loaded, so a name that fails to load is also
        // retried at most once per interval.
        playRecord.emplace(std::string(_name), now);
    }
    engine::AudioClipPtr clip = engine::Audio::LoadClip(_name);
    if (!clip) return;
    EffectSource()->PlayOneShot(*clip, 1.0f);
    auto count = playCount.find(_name);
    // Reached only after the clip was started, so refused calls and failed loads are not counted.
    if (count == playCount.end()) count = playCount.emplace(std::string(_name), 0).first;
    ++count->second;
}

void SoundMgr::PlayMusic(std::string_view _name) {
    engine::AudioClipPtr clip = engine::Audio::LoadClip(_name);
    // A failed load returns before the source is touched, so the current music keeps its clip.
    if (!clip) return;
    engine::AudioSource* music = MusicSource();
    music->SetClip(std::move(clip));
    music->Play();
}

float SoundMgr::GetMusicLength() {
    return MusicSource()->Length();
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    // `close` mutes by volume alone; the clip is not stopped.
    MusicSource()->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EffectSource()->SetVolume(close ? 0.0f : vol);
}

}  // namespace Kestrel
