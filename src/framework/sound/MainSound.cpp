/*
 * Keeps a looping audio source in step with the sound setting. Start subscribes to the change
 * event and applies the setting once, and later events run the same ApplySoundSetting. The event's
 * content is not read: the setting is looked up afresh.
 */
#include "framework/sound/MainSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/data/BaseDataMgr.h"
#include "framework/events/EventManager.h"

namespace Kestrel {

const engine::FieldList& MainSound::Fields() {
    static const engine::FieldList fields{{"mAudioSource", &MainSound::mAudioSource}};
    return fields;
}

void MainSound::Start() {
    if (!mAudioSource) mAudioSource = gameObject()->GetComponent<engine::AudioSource>();
    EventManager::AddListener<LGSoundChange>(this, &MainSound::OnSoundChange);
    mListening = true;
    ApplySoundSetting();
}

void MainSound::OnDestroy() {
    // The flag covers a component destroyed before its Start ran, which has no listener to remove.
    if (mListening) EventManager::RemoveListener<LGSoundChange>(this, &MainSound::OnSoundChange);
    mListening = false;
}

void MainSound::OnSoundChange(const LGSoundChange&) {
    ApplySoundSetting();
}

void MainSound::ApplySoundSetting() {
    if (!mAudioSource) return;
    BaseDataMgrBase* data = BaseDataMgrBase::Active();
    // With no active data manager the stored setting is read instead.
    const bool soundOn = data ? data->mSound() : BaseDataMgrBase::StoredSound();
    // The loop flag doubles as the "already playing" mark, so a repeated event with an unchanged
    // setting neither restarts nor stops the sound.
    if (soundOn && !mAudioSource->loop()) {
        mAudioSource->SetLoop(true);
        mAudioSource->Play();
        engine::Log::Info("Play Sound");
    } else if (!soundOn && mAudioSource->loop()) {
        mAudioSource->Stop();
        mAudioSource->SetLoop(false);
        engine::Log::Info("Stop Sound");
    }
}

}  // namespace Kestrel
