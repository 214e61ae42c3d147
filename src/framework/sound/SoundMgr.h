#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "framework/pool/ObjectPool.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// The game's two sound channels: effects (`soundSource`) and music (`bgSource`, on a child
// "musicBg"). One clip plays at most once per `playCD` seconds, so a burst of score touches makes
// one tick, not a roar.
class SoundMgr : public OrnSingletonMonoBehavior<SoundMgr> {
public:
    static const engine::FieldList& Fields();

    // Sets the per-clip interval, unless `cd` is 0.
    void Init(float cd);
    void PlaySound(std::string_view _name);
    void PlayMusic(std::string_view _name);
    float GetMusicLength();
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    void Start() override;

    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* bgSource = nullptr;
    TextMap<double> playRecord;  // clip path → time of its last play
    // Clip path → how many times it was started, so a run can tell what was heard.
    TextMap<uint64_t> playCount;
    float playCD = 0.1f;

private:
    engine::AudioSource* EffectSource();
    engine::AudioSource* MusicSource();
};

}  // namespace Kestrel
