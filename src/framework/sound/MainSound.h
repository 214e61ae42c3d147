#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "framework/events/GameEvents.h"

namespace Kestrel {

// The background loop on its own scene object. It follows the sound setting (not the music
// setting): on, the loop plays; off, it stops at once.
class MainSound : public engine::Component {
public:
    static const engine::FieldList& Fields();

    void Start() override;
    void OnDestroy() override;
    void OnSoundChange(const LGSoundChange& evt);

    engine::AudioSource* mAudioSource = nullptr;

private:
    void ApplySoundSetting();
    bool mListening = false;
};

}  // namespace Kestrel
